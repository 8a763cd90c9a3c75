/*
 * Keeps placements of a chart's pages as text files named by a hash, so that read can rebuild them
 * without placing the pages again. key hashes the version, the chart's bytes and the airport's
 * runway ends and reference. write lays out a version line, then for each page a "page" line, a
 * "summary" line and one "point" line per control point. read parses these lines back and fits
 * each placed page's transform again from its control points. A file whose first line is not the
 * version, or that holds any line read does not know, is read as nothing.
 */
#include "charts/geo/placement/PlacementCache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

// Changes with any change to how pages are placed, so that older results are worked out again.
constexpr char Version[] = "skyfolio-placement 1";
// A kept file larger than this is no file of ours.
constexpr qint64 LargestFile = 1 << 20;

QString number(double value) {
    return QString::number(value, 'g', 17);
}

} // namespace

namespace PlacementCache {

QString key(const QString& chartPath, const AirportRunways& airport) {
    QFile chart(chartPath);
    if (!chart.open(QIODevice::ReadOnly)) {
        return {};
    }
    // BLAKE2b: a third of the time of SHA-256 here, and a second open waits for it.
    QCryptographicHash hash(QCryptographicHash::Blake2b_256);
    // The version goes into the hash first, so any change to Version changes every key and older
    // files are no longer found.
    hash.addData(Version);
    // Reads the chart to its end; a failed read gives an empty key, which read and write both
    // refuse.
    if (!hash.addData(&chart)) {
        return {};
    }
    // The code, each end's ident and position, and the reference all go into the hash, so any
    // change to them gives another key.
    QString runways = airport.code + u'\n';
    for (const AirportRunways::Runway& runway : airport.runways) {
        for (const AirportRunways::End& end : runway.ends) {
            runways += QStringLiteral("%1 %2 %3\n")
                           .arg(end.ident, number(end.position.latitude), number(end.position.longitude));
        }
    }
    runways += number(airport.reference.latitude) + u' ' + number(airport.reference.longitude);
    hash.addData(runways.toUtf8());
    return QString::fromLatin1(hash.result().toHex());
}

std::optional<Pages> read(const QString& folder, const QString& key) {
    QFile file(QDir(folder).filePath(key));
    if (key.isEmpty() || file.size() > LargestFile || !file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QTextStream in(&file);
    if (in.readLine() != QLatin1String(Version)) {
        return std::nullopt;
    }
    Pages pages;
    PlacementResult* page = nullptr;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const QString word = line.section(u' ', 0, 0);
        const QStringList fields = line.split(u' ');
        // A page line carries index, source and kind, and the summary and point lines after it
        // belong to that page; such lines before any page line reject the file.
        if (word == u"page" && fields.size() == 4) {
            // operator[] makes the page when it is absent, and a repeated index adds to the same
            // entry.
            page = &pages[fields[1].toInt()];
            page->source = PlacementResult::Source(fields[2].toInt());
            page->kind = LocalProjection::Kind(fields[3].toInt());
        } else if (page && word == u"summary") {
            // Field 1 onward is the rest of the line, spaces included; write turned the summary's
            // line breaks into spaces so that it fits on one line.
            page->summary = line.section(u' ', 1);
        } else if (page && word == u"point" && fields.size() == 5) {
            page->controls.push_back(
                {{fields[1].toDouble(), fields[2].toDouble()}, {fields[3].toDouble(), fields[4].toDouble()}});
        } else {
            // An unknown word, or a known one with the wrong count of fields, drops the whole
            // file.
            return std::nullopt;
        }
    }
    // Only controls and kind are kept, not the matched points, so each placed page's transform is
    // fitted again; a failed fit rejects the file.
    for (auto& [index, result] : pages) {
        if (result.source != PlacementResult::Source::None) {
            result.transform = GeoTransform::fit(result.controls, result.kind);
            if (!result.transform) {
                return std::nullopt;
            }
        }
    }
    return pages;
}

bool write(const QString& folder, const QString& key, const Pages& pages) {
    if (key.isEmpty() || !QDir().mkpath(folder)) {
        return false;
    }
    // QSaveFile replaces the kept file only on commit, so a failed write leaves the old file
    // whole.
    QSaveFile file(QDir(folder).filePath(key));
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    QString text = QLatin1String(Version) + u'\n';
    for (const auto& [index, result] : pages) {
        text += QStringLiteral("page %1 %2 %3\nsummary %4\n")
                    .arg(index)
                    .arg(int(result.source))
                    .arg(int(result.kind))
                    .arg(QString(result.summary).replace(u'\n', u' '));
        for (const ControlPoint& point : result.controls) {
            text += QStringLiteral("point %1 %2 %3 %4\n")
                        .arg(number(point.page.x()), number(point.page.y()), number(point.position.latitude),
                             number(point.position.longitude));
        }
    }
    const QByteArray bytes = text.toUtf8();
    // A short write or a failed commit gives false.
    return file.write(bytes) == bytes.size() && file.commit();
}

} // namespace PlacementCache
