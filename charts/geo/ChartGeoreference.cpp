/*
 * Builds a chart's georeference from the pages read from the PDF, then lays the hand georeference
 * from the file beside the chart over the pages it names. Each page is given a source: None or Pdf
 * by whether the PDF gave it viewports, then ByHand where the hand points fit. Placement queries
 * go to the page's own PageGeoreference. unreadable is the empty starting state that withHand also
 * builds on, so the PDF error is kept either way.
 */
#include "charts/geo/ChartGeoreference.h"

#include "charts/geo/HandGeoreference.h"

#include <utility>

ChartGeoreference ChartGeoreference::unreadable(QString error) {
    ChartGeoreference chart;
    chart.m_error = std::move(error);
    return chart;
}

ChartGeoreference ChartGeoreference::withHand(std::vector<PageGeoreference> pdfPages, QString pdfError,
                                              const QString& chartPath) {
    ChartGeoreference chart = unreadable(std::move(pdfError));
    chart.m_pages = std::move(pdfPages);
    for (PageGeoreference& page : chart.m_pages) {
        page.source = page.viewports.empty() ? PageGeoreference::Source::None : PageGeoreference::Source::Pdf;
    }
    // With no pages the hand file is not read and handNote stays empty.
    if (chart.m_pages.empty()) {
        return chart;
    }
    QString why;
    const std::optional<HandGeoreference::Points> hand =
        HandGeoreference::read(HandGeoreference::sidecarPath(chartPath), &why);
    if (!hand) {
        chart.m_handNote = QStringLiteral("the georeference by hand is left out: ") + why;
        return chart;
    }
    for (const auto& [index, points] : *hand) {
        // The note is assigned, so only the last out-of-range page is reported, and the remaining
        // pages still get their points.
        if (index >= chart.pageCount()) {
            chart.m_handNote = QStringLiteral("the georeference by hand names page %1 of a chart of %2")
                                   .arg(index + 1)
                                   .arg(chart.pageCount());
            continue;
        }
        PageGeoreference& page = chart.m_pages[size_t(index)];
        std::optional<GeoTransform> transform = HandGeoreference::fit(points, &why);
        if (!transform) {
            page.notes << QStringLiteral("georeference by hand left out: ") + why;
            continue;
        }
        const QSizeF size = page.size;
        // The page's four corners in page points, so the single hand viewport covers the whole
        // page; it replaces any viewports the PDF gave.
        const std::vector<QPointF> wholePage = {
            {0, 0}, {size.width(), 0}, {size.width(), size.height()}, {0, size.height()}};
        page.viewports = {GeoViewport{QStringLiteral("by hand"), *transform, wholePage, wholePage}};
        page.source = PageGeoreference::Source::ByHand;
    }
    return chart;
}

void ChartGeoreference::setPage(int page, PageGeoreference georeference) {
    // at() throws std::out_of_range for a page outside the chart.
    m_pages.at(size_t(page)) = std::move(georeference);
}

std::vector<Placement> ChartGeoreference::place(int page, const GeoPosition& position) const {
    // Unlike page() and setPage(), an out-of-range page gives no placements instead of throwing.
    if (page < 0 || page >= pageCount()) {
        return {};
    }
    return m_pages[size_t(page)].place(position);
}

bool ChartGeoreference::anyGeoreferenced() const {
    for (const PageGeoreference& page : m_pages) {
        if (!page.viewports.empty()) {
            return true;
        }
    }
    return false;
}
