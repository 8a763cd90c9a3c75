#include "charts/ChartLibrary.h"

#include "charts/ChartCategory.h"
#include "charts/DataFolderNames.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// A folder, or a regular file that is not hidden, links followed. A link to a device or a named
// pipe is neither: opening one may never end.
bool isKind(const QFileInfo& entry, QDir::Filters kind) {
    return kind == QDir::Dirs ? entry.isDir() : entry.isFile() && !entry.isHidden();
}

// The entry of dir named like name, exact case first; empty when there is none.
QString matchEntry(const QString& dir, const QString& name, QDir::Filters kind) {
    const QFileInfo exact(dir + u'/' + name);
    if (isKind(exact, kind)) {
        return exact.filePath();
    }
    // The listing also holds links to anything that is not a folder: each is tested like the exact name.
    const QStringList entries = QDir(dir).entryList(kind | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (ChartLibrary::sameName(entry, name) && isKind(QFileInfo(dir + u'/' + entry), kind)) {
            return dir + u'/' + entry;
        }
    }
    return {};
}

} // namespace

QString ChartLibrary::chartPath(const QString& dataFolder, const QString& icao, int category) {
    return dataFolder + u'/' + DataFolderNames::ChartLibrary + u'/' + icao + u'/' + chartFileName(icao, category);
}

bool ChartLibrary::isSafeCode(const QString& icao) {
    if (icao.isEmpty() || icao == u"." || icao == u"..") {
        return false;
    }
    for (const QChar ch : icao) {
        if (ch == u'/' || ch == u'\\' || ch.unicode() < 0x20 || ch.unicode() == 0x7F) {
            return false;
        }
    }
    return true;
}

QString ChartLibrary::find(const QString& icao, int category) const {
    if (category < 0 || category >= static_cast<int>(ChartCategories.size()) || !isSafeCode(icao)) {
        return {};
    }
    const QString airport = airportFolder(icao);
    return airport.isEmpty() ? QString() : matchEntry(airport, chartFileName(icao, category), QDir::Files);
}

QString ChartLibrary::libraryFolder() const {
    return matchEntry(m_dataFolder, DataFolderNames::ChartLibrary, QDir::Dirs);
}

QString ChartLibrary::airportFolder(const QString& icao) const {
    if (!isSafeCode(icao)) {
        return {};
    }
    const QString library = libraryFolder();
    return library.isEmpty() ? QString() : matchEntry(library, icao, QDir::Dirs);
}

QString ChartLibrary::chartFileName(const QString& icao, int category) {
    return chartFilePrefix(icao) + QLatin1String(ChartCategories[category].suffix);
}

QString ChartLibrary::chartFilePrefix(const QString& icao) {
    return QStringLiteral("ADP") + icao.mid(2, 2);
}

bool ChartLibrary::sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString ChartLibrary::nameKey(const QString& name) {
    return name.toCaseFolded();
}

QString ChartLibrary::matchName(const QStringList& entries, const QString& name) {
    if (entries.contains(name)) {
        return name;
    }
    const auto it =
        std::find_if(entries.begin(), entries.end(), [&name](const QString& entry) { return sameName(entry, name); });
    return it == entries.end() ? QString() : *it;
}
