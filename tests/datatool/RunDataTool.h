#pragma once

#include "datatool/DataTool.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

// Runs skyfolio-data's command line over a data folder; out and err receive what it printed.
inline int runDataTool(const DataFolder& folder, const QStringList& arguments, QString& out, QString& err) {
    out.clear();
    err.clear();
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    DataTool tool(folder, outStream, errStream);
    const int status = tool.run(arguments);
    outStream.flush();
    errStream.flush();
    return status;
}
