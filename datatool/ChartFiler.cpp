/*
 * Files PDF pages into the chart library as one airport's chart of one category. add checks the
 * code, looks for a chart already there, and reads every input into a PdfJoin before anything is
 * written. It then makes the airport's folders, may copy airports.txt from the program folder into
 * the folder written to, and writes the joined chart. When a step after the first write fails,
 * undo removes the copied file and the folders made, and on success m_report says what was done.
 */
#include "datatool/ChartFiler.h"

#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/DataFolderNames.h"
#include "datatool/AirportRecord.h"
#include "datatool/PdfJoin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString plural(qsizetype n, const char* one, const char* many) {
    return QString::number(n) + u' ' + QLatin1String(n == 1 ? one : many);
}

} // namespace

QString ChartFiler::lookupCode(const QString& typed) {
    // "eddf " becomes "EDDF"; an empty string means the typed text is no code.
    const QString code = typed.trimmed().toUpper();
    return AirportRecord::isLookupCode(code) ? code : QString();
}

bool ChartFiler::makeFolder(const QString& path) {
    // A folder already there is not recorded, so undo never removes it.
    if (QFileInfo(path).isDir()) {
        return true;
    }
    const QString parent = QFileInfo(path).path();
    // Parents are made first, so m_madeFolders lists each folder before its children; the
    // recursion stops at the top, where the parent is the path itself.
    if (parent != path && !makeFolder(parent)) {
        return false;
    }
    if (!QDir().mkdir(path)) {
        m_error = path + QStringLiteral(": the folder cannot be made");
        return false;
    }
    m_madeFolders << path;
    return true;
}

void ChartFiler::undo() {
    if (!m_copiedData.isEmpty()) {
        QFile::remove(m_copiedData);
    }
    // In reverse, so children go before their parents; rmdir removes only empty folders, so a
    // folder that holds something stays.
    for (auto folder = m_madeFolders.crbegin(); folder != m_madeFolders.crend(); ++folder) {
        QDir().rmdir(*folder);
    }
}

bool ChartFiler::add(const QString& typedCode, int category, const QStringList& files, Existing existing) {
    // Clearing everything first keeps undo from touching what an earlier add made.
    m_error.clear();
    m_report.clear();
    m_madeFolders.clear();
    m_copiedData.clear();
    const QString code = lookupCode(typedCode);
    if (code.isEmpty()) {
        m_error =
            QStringLiteral("\"%1\": the code must be 4 letters or digits, as the window looks it up").arg(typedCode);
        return false;
    }
    const QString target = m_folder.writeFolder();
    const ChartLibrary library(target);
    const QString present = library.find(code, category);
    // With no chart there, Replace and Append both write a new chart.
    if (!present.isEmpty() && existing == Existing::Refuse) {
        m_error = present + QStringLiteral(": the chart is already there; --append adds the new pages after its own, "
                                           "--replace puts them in its place");
        return false;
    }

    // Everything is read before anything is written.
    PdfJoin join;
    const bool append = !present.isEmpty() && existing == Existing::Append;
    if (append && !join.add(present, QFileInfo(present).completeBaseName(), true)) {
        m_error = join.error();
        return false;
    }
    for (const QString& file : files) {
        if (!join.add(file, QFileInfo(file).completeBaseName(), false)) {
            m_error = join.error();
            return false;
        }
    }

    const QString fromData = DataFolderNames::airportsFileIn(m_folder.path);
    // The data file is copied only for the program-folder rule and only when the source file
    // exists.
    const bool copyData = m_folder.rule == DataFolder::Rule::ProgramFolder && QFileInfo(fromData).isFile();
    QString libraryPath = library.libraryFolder();
    // When the library or the airport has no folder yet, the paths they would have are built here.
    if (libraryPath.isEmpty()) {
        libraryPath = target + u'/' + DataFolderNames::ChartLibrary;
    }
    QString airportPath = library.airportFolder(code);
    if (airportPath.isEmpty()) {
        airportPath = libraryPath + u'/' + code;
    }
    // An existing chart is written over at its own path, both when appending and when replacing.
    const QString chart =
        present.isEmpty() ? airportPath + u'/' + ChartLibrary::chartFileName(code, category) : present;
    // A failure part-way leaves the parents already made, and undo removes them.
    if (!makeFolder(airportPath)) {
        undo();
        return false;
    }
    if (copyData) {
        const QString toData = target + u'/' + DataFolderNames::AirportsFile;
        if (!QFile::copy(fromData, toData)) {
            m_error = toData + QStringLiteral(": cannot copy ") + fromData + QStringLiteral(" there");
            undo();
            return false;
        }
        m_copiedData = toData;
    }
    if (!join.write(chart)) {
        m_error = join.error();
        undo();
        return false;
    }

    m_report << QStringLiteral("add: %1 %2: %3 from %4 (%5) to %6")
                    .arg(code, QString::fromLatin1(ChartCategories[category].caption).simplified(),
                         plural(join.pageCount(), "page", "pages"), plural(files.size(), "file", "files"),
                         append              ? QStringLiteral("after the pages already there")
                         : present.isEmpty() ? QStringLiteral("a new chart")
                                             : QStringLiteral("in place of the chart there"),
                         chart);
    for (const QString& file : join.repaired()) {
        m_report << QStringLiteral("add: %1: damaged, read as qpdf repaired it").arg(file);
    }
    if (copyData) {
        // %2 appears twice, so the folder is named twice.
        m_report << QStringLiteral("add: copied %1 to %2: Skyfolio now reads its data from %2").arg(fromData, target);
    } else if (m_folder.rule == DataFolder::Rule::ProgramFolder) {
        m_report << QStringLiteral("add: %1 holds no airports.txt, so Skyfolio goes on reading %2 until it has one "
                                   "(skyfolio-data import makes one)")
                        .arg(target, m_folder.path);
    }
    return true;
}
