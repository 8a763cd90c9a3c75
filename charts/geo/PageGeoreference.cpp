/*
 * Places a position on a page. Each viewport's transform gives a page point, the viewport's bounds
 * must hold that point, and any viewport drawn later whose area covers it hides it.
 */
#include "charts/geo/PageGeoreference.h"

#include <algorithm>
#include <cmath>

namespace {

// Points this close to the bounds, in page points, count as inside: a chart's own corners are.
constexpr double EdgeTolerance = 0.5;

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    // An edge of length zero, from a repeated vertex, is measured from a alone.
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF off = p - (a + t * ab);
    return std::hypot(off.x(), off.y());
}

// Even-odd rule over the polygon's edges, with the edges themselves inside.
bool inside(const std::vector<QPointF>& polygon, const QPointF& page) {
    bool inside = false;
    // j starts at the last vertex so that the closing edge is tested. For an empty polygon the
    // loop never runs and nothing is inside.
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const QPointF& a = polygon[i];
        const QPointF& b = polygon[j];
        if (distanceToSegment(page, a, b) <= EdgeTolerance) {
            return true;
        }
        // The first test ensures the two ends have different y, so the division never divides by
        // zero.
        if ((a.y() > page.y()) != (b.y() > page.y()) &&
            page.x() < (b.x() - a.x()) * (page.y() - a.y()) / (b.y() - a.y()) + a.x()) {
            inside = !inside;
        }
    }
    return inside;
}

} // namespace

bool GeoViewport::contains(const QPointF& page) const {
    return inside(bounds, page);
}

bool GeoViewport::covers(const QPointF& page) const {
    return inside(area, page);
}

std::vector<Placement> PageGeoreference::place(const GeoPosition& position) const {
    std::vector<Placement> placements;
    for (size_t i = 0; i < viewports.size(); ++i) {
        const std::optional<QPointF> point = viewports[i].transform.toPage(position);
        if (!point || !viewports[i].contains(*point)) {
            continue;
        }
        const auto later = viewports.begin() + std::ptrdiff_t(i) + 1;
        // Only viewports after i are checked, since the page shows the last viewport drawn where
        // areas overlap.
        if (std::none_of(later, viewports.end(), [&point](const GeoViewport& over) { return over.covers(*point); })) {
            placements.push_back({int(i), *point});
        }
    }
    return placements;
}
