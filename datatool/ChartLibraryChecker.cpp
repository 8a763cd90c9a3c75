/*
 * Compares the chart library folder with the airports the lookup reaches and collects findings in
 * the order they are found. check finds the library folder in the data folder, lists its
 * subfolders once, and matches each listed airport to a folder by exact name or else by nameKey;
 * an airport with no folder gets a finding at its line in airports.txt. It then walks every
 * subfolder in name order. A matched folder goes to checkFolder, which asks ChartLibrary::find for
 * each category and reports every PDF-named entry that find never returns. Any other folder is
 * reported with the reason it is never read, and PDF files lying loose in the library come last.
 */
#include "datatool/ChartLibraryChecker.h"

#include "charts/ChartCategory.h"
#include "charts/ChartLibrary.h"
#include "charts/DataFolderNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// The only test for a chart-like name is a ".pdf" ending in any letter case, so "x.Pdf" counts and
// "x.pdf.bak" does not.
bool namedLikeChart(const QString& name) {
    return name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
}

// Why the chart rule never finds a PDF file of the folder of code.
QString whyNeverFound(const QString& code, const QString& name) {
    // The tests run in order (prefix, tail shape, category digit, part number), and the first one
    // that fails gives the message.
    const QString prefix = ChartLibrary::chartFilePrefix(code);
    if (!name.startsWith(prefix, Qt::CaseInsensitive)) {
        return QStringLiteral("never found: chart names start with %1, \"ADP\" and characters 3-4 of the code")
            .arg(prefix);
    }
    // Whatever follows the prefix must be one digit, a dash, one or more digits and ".PDF" in any
    // case; for example, "3-12.pdf" matches and captures "3" and "12".
    static const QRegularExpression tail(QStringLiteral("^([0-9])-([0-9]+)\\.PDF$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = tail.match(name.mid(prefix.size()));
    if (!match.hasMatch()) {
        return QStringLiteral("never found: chart names are %1, a category digit and \"-1.PDF\"").arg(prefix);
    }
    const QChar digit = match.captured(1).front();
    const bool isCategory = std::any_of(ChartCategories.begin(), ChartCategories.end(),
                                        [digit](const ChartCategory& c) { return digit == QLatin1Char(c.digit); });
    if (!isCategory) {
        return QStringLiteral("never found: no category uses digit %1 (the digits are 1 to 6, and 8 for local "
                              "restrictions)")
            .arg(digit);
    }
    // The part is compared as text, so "3-01.pdf" fits the pattern but ends here because "01" is
    // not "1".
    if (match.captured(2) != u"1") {
        return QStringLiteral("never found: only the \"-1\" file of a category is shown");
    }
    // A name that passes all four tests but is not among the paths find returned ends here.
    return QStringLiteral("never found: another file of the same name in other letter case is shown instead");
}

// Why an entry named like a chart that is neither a folder nor a regular file is never shown: the
// window treats it as a missing chart.
QString whyNotAFile(const QFileInfo& entry) {
    // stat follows links. If it fails, the entry is a link whose target cannot be reached, and
    // ELOOP tells a loop apart from a dangling link. If it succeeds, the target exists but, as the
    // caller already ruled out files and folders, it is something else.
    struct stat target {};
    if (stat(QFile::encodeName(entry.absoluteFilePath()).constData(), &target) != 0) {
        return errno == ELOOP ? QStringLiteral("never found: a loop of links, shown as a missing chart")
                              : QStringLiteral("never found: a link to nothing, shown as a missing chart");
    }
    return QStringLiteral("never found: not a regular file (a device, a pipe or a socket), shown as a missing chart");
}

// Whether the folder can be listed and its entries looked at.
bool canList(const QString& dir) {
    // opendir needs read permission, and stat of "dir/." needs search permission on the folder, so
    // both are tested before any entry is looked at.
    DIR* listing = opendir(QFile::encodeName(dir).constData());
    if (!listing) {
        return false;
    }
    closedir(listing);
    struct stat inside {};
    return stat(QFile::encodeName(dir + QStringLiteral("/.")).constData(), &inside) == 0;
}

} // namespace

bool ChartLibraryChecker::check(const QList<ListedAirport>& airports, const QSet<QString>& codes) {
    const QDir dataFolder(m_dataFolder);
    // The folders are matched by the chart rule's names: exact case first, then the first in name
    // order that differs only in letter case. One listing serves every airport.
    const QString library = ChartLibrary::matchName(dataFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name),
                                                    DataFolderNames::ChartLibrary);
    // A missing library is one finding and still counts as success; false is kept for a library
    // that exists but cannot be listed.
    if (library.isEmpty()) {
        add(DataFolderNames::ChartLibrary, 0, {}, QStringLiteral("no chart library folder: no chart can be shown"));
        return true;
    }
    const QString libraryDir = dataFolder.filePath(library);
    if (!canList(libraryDir)) {
        return false;
    }
    const QDir libraryFolder(libraryDir);
    const QStringList folders = libraryFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Counts every subfolder, including those that match no airport.
    m_folders = static_cast<int>(folders.size());
    const QSet<QString> exactFolders(folders.begin(), folders.end());
    QHash<QString, QString> folderOf;
    // When two folders share a nameKey, the one earlier in the listing is kept.
    for (const QString& folder : folders) {
        if (!folderOf.contains(ChartLibrary::nameKey(folder))) {
            folderOf.insert(ChartLibrary::nameKey(folder), folder);
        }
    }

    QHash<QString, QString> airportOfFolder;
    QHash<QString, QString> folderOfAirport;
    for (const ListedAirport& airport : airports) {
        // An airport whose code isSafeCode rejects gets no folder and no finding here.
        if (!ChartLibrary::isSafeCode(airport.code)) {
            continue;
        }
        // The exact name wins over a key match; an airport with only a folder of equal nameKey is
        // matched to that folder.
        const QString folder =
            exactFolders.contains(airport.code) ? airport.code : folderOf.value(ChartLibrary::nameKey(airport.code));
        if (folder.isEmpty()) {
            add(DataFolderNames::AirportsFile, airport.line, airport.code,
                QStringLiteral("no chart folder %1/%2").arg(library, airport.code));
        } else {
            // Maps the folder in use to its airport, and the airport's key to that folder, so that
            // a sibling folder with the same key can later be reported as passed over.
            airportOfFolder.insert(folder, airport.code);
            folderOfAirport.insert(ChartLibrary::nameKey(airport.code), folder);
        }
    }

    // Keys of every record, reached or not, so that the folder of an unreachable record gets
    // "never reaches" rather than "no airport".
    QSet<QString> foldedCodes;
    for (const QString& code : codes) {
        foldedCodes.insert(ChartLibrary::nameKey(code));
    }
    // Each folder gets exactly one of these branches: the matched folder is checked, then a
    // chart-like name, a case variant of a folder in use, a key of an unreachable record, or else
    // an unknown airport.
    for (const QString& folder : folders) {
        const QString place = library + u'/' + folder;
        if (airportOfFolder.contains(folder)) {
            checkFolder(libraryDir, folder, airportOfFolder.value(folder));
        } else if (namedLikeChart(folder)) {
            add(place, 0, {},
                QStringLiteral("a folder named like a chart file: charts are files in an airport folder"));
        } else if (folderOfAirport.contains(ChartLibrary::nameKey(folder))) {
            const QString used = folderOfAirport.value(ChartLibrary::nameKey(folder));
            add(place, 0, airportOfFolder.value(used),
                QStringLiteral("never read: %1/%2 differs only in letter case and is used instead").arg(library, used));
        } else if (foldedCodes.contains(ChartLibrary::nameKey(folder))) {
            add(place, 0, folder, QStringLiteral("never read: the lookup never reaches airport %1").arg(folder));
        } else {
            add(place, 0, folder, QStringLiteral("no airport %1 in %2").arg(folder, DataFolderNames::AirportsFile));
        }
    }
    // Only QDir::Files is listed here, so dangling links and other special entries at this level
    // are not reported.
    for (const QString& file : libraryFolder.entryList(QDir::Files, QDir::Name)) {
        if (namedLikeChart(file)) {
            add(library + u'/' + file, 0, {}, QStringLiteral("never found: a chart file outside any airport folder"));
        }
    }
    return true;
}

void ChartLibraryChecker::checkFolder(const QString& libraryDir, const QString& folder, const QString& code) {
    // The paths find returns for each category index are stored absolute, so entries are compared
    // by full path and not by name.
    const ChartLibrary charts(m_dataFolder);
    QSet<QString> shown;
    for (int category = 0; category < static_cast<int>(ChartCategories.size()); ++category) {
        const QString path = charts.find(code, category);
        if (!path.isEmpty()) {
            shown.insert(QFileInfo(path).absoluteFilePath());
        }
    }
    // The library name as found on disk, not the fixed name, begins each reported place.
    const QString place = QFileInfo(libraryDir).fileName() + u'/' + folder + u'/';
    const QDir dir(libraryDir + u'/' + folder);
    // System: links to nothing, loops of links, devices and pipes, which the window never shows.
    const QDir::Filters kinds = QDir::Files | QDir::Dirs | QDir::System | QDir::NoDotAndDotDot;
    // Entries not named like a chart are skipped without a finding.
    for (const QFileInfo& entry : dir.entryInfoList(kinds, QDir::Name)) {
        if (!namedLikeChart(entry.fileName())) {
            continue;
        }
        // A folder is tested first, then any entry that is not a regular file, and then a regular
        // file that find did not return.
        if (entry.isDir()) {
            add(place + entry.fileName(), 0, code,
                QStringLiteral("a folder named like a chart file: only a file is shown"));
        } else if (!entry.isFile()) {
            add(place + entry.fileName(), 0, code, whyNotAFile(entry));
        } else if (!shown.contains(entry.absoluteFilePath())) {
            add(place + entry.fileName(), 0, code, whyNeverFound(code, entry.fileName()));
        }
    }
}

// Findings are only appended here; their order is the order of discovery, with no sorting.
void ChartLibraryChecker::add(const QString& file, qint64 line, const QString& code, const QString& message) {
    m_findings.push_back(Finding{file, line, code, message});
}
