#pragma once

#include "datatool/DataFileChecker.h"
#include "datatool/Finding.h"

#include <QList>
#include <QSet>
#include <QString>

#include <vector>

// Compares the chart library (the folder Airports) with the airports of airports.txt: airports
// without a folder, folders without an airport or never read, and PDF files or folders that the
// chart rule never finds (wrong prefix, a digit no category uses, a part other than -1, a folder
// named like a chart). Other files are ignored, as the window ignores them.
class ChartLibraryChecker {
public:
    explicit ChartLibraryChecker(QString dataFolder) : m_dataFolder(std::move(dataFolder)) {}

    // airports: those the lookup reaches; codes: the key of every record. False when the library
    // exists but cannot be listed.
    bool check(const QList<ListedAirport>& airports, const QSet<QString>& codes);

    // Findings about airports of airports.txt first, in their order, then the library by name.
    const std::vector<Finding>& findings() const { return m_findings; }
    int folderCount() const { return m_folders; }

private:
    void checkFolder(const QString& libraryDir, const QString& folder, const QString& code);
    void add(const QString& file, qint64 line, const QString& code, const QString& message);

    QString m_dataFolder;
    std::vector<Finding> m_findings;
    int m_folders = 0;
};
