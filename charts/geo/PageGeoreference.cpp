#include "charts/geo/PageGeoreference.h"

#include <algorithm>
#include <cmath>

namespace {

// Points this close to the bounds, in page points, count as inside: a chart's own corners are.
constexpr double EdgeTolerance = 0.5;

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF off = p - (a + t * ab);
    return std::hypot(off.x(), off.y());
}

} // namespace

bool GeoViewport::contains(const QPointF& page) const {
    // Even-odd rule over the polygon's edges, with the edges themselves inside.
    bool inside = false;
    for (size_t i = 0, j = bounds.size() - 1; i < bounds.size(); j = i++) {
        const QPointF& a = bounds[i];
        const QPointF& b = bounds[j];
        if (distanceToSegment(page, a, b) <= EdgeTolerance) {
            return true;
        }
        if ((a.y() > page.y()) != (b.y() > page.y()) &&
            page.x() < (b.x() - a.x()) * (page.y() - a.y()) / (b.y() - a.y()) + a.x()) {
            inside = !inside;
        }
    }
    return inside;
}

std::vector<Placement> PageGeoreference::place(const GeoPosition& position) const {
    std::vector<Placement> placements;
    for (size_t i = 0; i < viewports.size(); ++i) {
        const std::optional<QPointF> point = viewports[i].transform.toPage(position);
        if (point && viewports[i].contains(*point)) {
            placements.push_back({int(i), *point});
        }
    }
    return placements;
}
