#include "charts/ChartLibrary.h"

#include "charts/ChartCategory.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString LibraryFolder = QStringLiteral("Airports");

QString fileName(const QString& icao, int category) {
    return QStringLiteral("ADP") + icao.mid(2, 2) + QLatin1String(ChartCategories[category].suffix);
}

// The entry of dir named like name, exact case first; empty when there is none.
QString matchEntry(const QString& dir, const QString& name, QDir::Filters kind) {
    const QFileInfo exact(dir + u'/' + name);
    if ((kind == QDir::Dirs ? exact.isDir() : exact.isFile()) && !(kind == QDir::Files && exact.isHidden())) {
        return exact.filePath();
    }
    const QStringList entries = QDir(dir).entryList(kind | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return dir + u'/' + entry;
        }
    }
    return {};
}

} // namespace

QString ChartLibrary::chartPath(const QString& programDir, const QString& icao, int category) {
    return programDir + u'/' + LibraryFolder + u'/' + icao + u'/' + fileName(icao, category);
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
    const QString library = matchEntry(m_programDir, LibraryFolder, QDir::Dirs);
    const QString airport = library.isEmpty() ? QString() : matchEntry(library, icao, QDir::Dirs);
    return airport.isEmpty() ? QString() : matchEntry(airport, fileName(icao, category), QDir::Files);
}
