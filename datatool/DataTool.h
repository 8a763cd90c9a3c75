#pragma once

#include "datatool/AptImporter.h"

#include <QString>
#include <QStringList>

class QTextStream;

// The command line of skyfolio-data: "check [DIR]" and "import --apt FILE [--nav FILE] -o FILE",
// each with --help. Findings and reports go to out, errors to err.
class DataTool {
public:
    enum ExitStatus { Clean = 0, Findings = 1, Failed = 2 };

    // programDir: where check looks when no folder is given.
    DataTool(QString programDir, QTextStream& out, QTextStream& err, AptImporter::Progress progress = {})
        : m_programDir(std::move(programDir)), m_out(out), m_err(err), m_progress(std::move(progress)) {}

    // arguments: without the program name. Returns the exit status: Clean, Findings (check found
    // something) or Failed (an input could not be read, the output not written, or a wrong call).
    int run(const QStringList& arguments);

private:
    int check(const QStringList& arguments);
    int import(const QStringList& arguments);
    int wrongCall(const QString& message);

    QString m_programDir;
    QTextStream& m_out;
    QTextStream& m_err;
    AptImporter::Progress m_progress;
};
