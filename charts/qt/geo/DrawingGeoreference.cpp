/*
 * Fills in chart pages that have no viewports by reading their drawing: runways or a graticule
 * found on a rendered page give a transform for the whole page. complete takes at most MostPages
 * such pages. It reuses the placements cached for the chart and airport when they cover every one
 * of those pages; otherwise it places them all afresh and rewrites the cache. Then it writes each
 * result and its summary into the chart.
 */
#include "charts/qt/geo/DrawingGeoreference.h"

#include "charts/geo/placement/DrawingPlacement.h"
#include "charts/qt/geo/PdfPageDrawing.h"

#include <QPdfDocument>
#include <QStandardPaths>

#include <algorithm>

namespace {

// A chart's pages placed by their drawing, at most: each costs a render, and a file of a thousand
// pages filed as a chart must not keep the reading thread for minutes.
constexpr int MostPages = 30;

} // namespace

namespace DrawingGeoreference {

QString cacheFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/skyfolio/placement");
}

PlacementCache::Pages place(const QString& chartPath, const ChartGeoreference& pages, const std::vector<int>& which,
                            const AirportRunways& airport) {
    PlacementCache::Pages placed;
    QPdfDocument document;
    // A file that will not open still gets a result for each page asked for, marked as not
    // renderable, so the cache covers every page.
    const bool open = document.load(chartPath) == QPdfDocument::Error::None;
    for (const int page : which) {
        std::optional<PdfPageDrawing> drawing;
        if (open && page < document.pageCount()) {
            // The text filter passes on only the pieces that DrawingPlacement wants for this
            // airport.
            drawing = PdfPageDrawing::read(
                document, page, pages.page(page).userToShown,
                [&airport](const QStringList& pieces) { return DrawingPlacement::wantedText(pieces, airport); });
        }
        if (drawing) {
            placed[page] = DrawingPlacement::place(drawing->picture(), drawing->texts(), airport);
        } else {
            placed[page].summary = QStringLiteral("the page cannot be rendered");
        }
    }
    return placed;
}

void complete(ChartGeoreference& chart, const QString& chartPath, const AirportRunways& airport,
              const QString& cacheFolder) {
    // Without an airport code there is nothing to match the drawing against, so the pages stay
    // unplaced.
    if (airport.code.isEmpty()) {
        return;
    }
    std::vector<int> unplaced;
    for (int page = 0; page < chart.pageCount(); ++page) {
        // Pages that already have viewports are left as they are.
        if (!chart.page(page).viewports.empty()) {
            continue;
        }
        // Example: with 45 unplaced pages, the 15 after the 30th get only a note saying why they
        // were not tried.
        if (int(unplaced.size()) < MostPages) {
            unplaced.push_back(page);
        } else {
            PageGeoreference georeference = chart.page(page);
            georeference.drawing =
                QStringLiteral("not tried: the first %1 pages without a georeference are placed by their drawing")
                    .arg(MostPages);
            chart.setPage(page, std::move(georeference));
        }
    }
    if (unplaced.empty()) {
        return;
    }
    const QString key = PlacementCache::key(chartPath, airport);
    std::optional<PlacementCache::Pages> kept = PlacementCache::read(cacheFolder, key);
    // A cache that lacks even one of the pages is replaced whole, so every page comes from one
    // run.
    if (!kept || std::any_of(unplaced.begin(), unplaced.end(), [&kept](int page) { return !kept->count(page); })) {
        kept = place(chartPath, chart, unplaced, airport);
        PlacementCache::write(cacheFolder, key, *kept);
    }
    for (const int page : unplaced) {
        // Every unplaced page has an entry here, either from the checked cache or from place.
        const PlacementResult& result = kept->at(page);
        PageGeoreference georeference = chart.page(page);
        georeference.drawing = result.summary;
        if (result.placed()) {
            const bool runways = result.source == PlacementResult::Source::Runways;
            const QSizeF size = georeference.size;
            // The placement covers the whole page, from corner to corner in page points.
            const std::vector<QPointF> wholePage{
                {0, 0}, {size.width(), 0}, {size.width(), size.height()}, {0, size.height()}};
            georeference.viewports = {
                GeoViewport{runways ? QStringLiteral("from its runways") : QStringLiteral("from its graticule"),
                            *result.transform, wholePage, wholePage}};
            georeference.source = runways ? PageGeoreference::Source::Runways : PageGeoreference::Source::Graticule;
        }
        chart.setPage(page, std::move(georeference));
    }
}

} // namespace DrawingGeoreference
