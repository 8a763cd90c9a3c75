/*
 * Works out where the aircraft falls on each page of the chart and draws it over the chart view.
 * Setting the georeference or the aircraft rebuilds the list of places (page, point on the
 * unturned page, heading angle). The view-facing methods map that list into viewport pixels
 * through the View's toView function. A place in sight gets a symbol turned with the page; with
 * none in sight, an arrow sits just inside the view's edge, pointing towards the nearest place.
 * reach gives the pixels both may touch, so a caller can repaint only those; describe turns the
 * georeference's readings into tool tip text.
 */
#include "charts/qt/engine/AircraftLayer.h"

#include <QCoreApplication>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Magenta: neither a chart's ink nor its paper, by day or at night.
const QColor Fill(230, 0, 160);
// Opacity of a stale symbol.
constexpr qreal Dimmed = 0.4;

// The aircraft seen from above, nose up, its reference point at the origin; about 30 pixels long.
QPainterPath aircraftShape() {
    // Mirrored left and right about x = 0, from the nose at (0, -15) out to wing tips at x = ±14
    // and round the tail near y = 14; y grows downwards, so the nose points up on screen.
    const QPolygonF outline({{0, -15},
                             {2, -12},
                             {2, -5},
                             {14, 1},
                             {14, 4},
                             {2, 1},
                             {2, 9},
                             {6, 12},
                             {6, 14},
                             {0, 12.5},
                             {-6, 14},
                             {-6, 12},
                             {-2, 9},
                             {-2, 1},
                             {-14, 4},
                             {-14, 1},
                             {-2, -5},
                             {-2, -12}});
    QPainterPath path;
    path.addPolygon(outline);
    // Joins the last point, (-2, -12), back to the nose.
    path.closeSubpath();
    return path;
}

// AircraftLayer is no QObject, so its strings are looked up in the view's translation context.
QString tr(const char* text) {
    return QCoreApplication::translate("ChartView", text);
}

} // namespace

// Places are recomputed at once, so places() always matches the latest georeference and aircraft.
void AircraftLayer::setGeoreference(std::shared_ptr<const ChartGeoreference> georeference) {
    m_georeference = std::move(georeference);
    place();
}

void AircraftLayer::setAircraft(const std::optional<AircraftMark>& aircraft) {
    m_aircraft = aircraft;
    place();
}

bool AircraftLayer::anyGeoreferenced() const {
    return m_georeference && m_georeference->anyGeoreferenced();
}

// Clearing first means a missing georeference or aircraft leaves no places, and nothing is drawn.
// A page's georeference may place one position any number of times, and each placement becomes its
// own OnPage.
void AircraftLayer::place() {
    m_places.clear();
    if (!m_georeference || !m_aircraft) {
        return;
    }
    const GeoPosition position{m_aircraft->latitude, m_aircraft->longitude};
    for (int page = 0; page < m_georeference->pageCount(); ++page) {
        const PageGeoreference& georeference = m_georeference->page(page);
        for (const Placement& placement : georeference.place(position)) {
            std::optional<double> angle;
            // The heading is turned through the transform of the viewport that placed the point,
            // since each viewport may lie differently on the page; with no heading the angle stays
            // empty and a ring is drawn.
            if (m_aircraft->heading) {
                angle = georeference.viewports[size_t(placement.viewport)].transform.pageAngle(position,
                                                                                               *m_aircraft->heading);
            }
            m_places.append({page, placement.page, angle});
        }
    }
}

// Empty while the georeference is unread. A read error replaces the page's own lines; the hand
// note is added in either case.
QString AircraftLayer::describe(int page) const {
    if (!m_georeference) {
        return {};
    }
    QStringList lines;
    if (!m_georeference->error().isEmpty()) {
        lines << tr("The chart's georeference cannot be read: %1").arg(m_georeference->error());
    } else if (page < m_georeference->pageCount()) {
        const PageGeoreference& georeference = m_georeference->page(page);
        QStringList origins;
        for (const GeoViewport& viewport : georeference.viewports) {
            origins << viewport.origin;
        }
        // With two viewports from origins A and B this gives "Georeferenced: A, B.".
        lines << (origins.isEmpty() ? tr("This page is not georeferenced: the aircraft is not drawn on it.")
                                    : tr("Georeferenced: %1.").arg(origins.join(QStringLiteral(", "))));
        if (origins.isEmpty() && !georeference.drawing.isEmpty()) {
            // Why its own drawing did not place it: "runways: 1 of 4 found".
            lines << tr("Not placed by its drawing: %1.").arg(georeference.drawing);
        }
        for (const QString& note : georeference.notes) {
            lines << tr("Left out: %1.").arg(note);
        }
    }
    if (!m_georeference->handNote().isEmpty()) {
        lines << tr("Left out: %1.").arg(m_georeference->handNote());
    }
    return lines.join(u'\n');
}

// Translating before rotating turns the shape about its own centre; the opacity dims halo, outline
// and fill together when the position is stale.
void AircraftLayer::paintSymbol(QPainter& painter, QPointF centre, std::optional<double> angle, bool stale,
                                bool night) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(stale ? Dimmed : 1.0);
    painter.translate(centre);
    // A halo of the paper's colour, then the shape outlined in the ink's.
    const QColor paper = night ? Qt::black : Qt::white;
    const QColor ink = night ? Qt::white : Qt::black;
    QPainterPath shape;
    if (angle) {
        painter.rotate(*angle);
        shape = aircraftShape();
    } else {
        // The default odd-even fill leaves the inner circle as a hole, so the two circles make a
        // ring 5 pixels wide.
        shape.addEllipse(QPointF(0, 0), 8, 8);
        shape.addEllipse(QPointF(0, 0), 3, 3);
    }
    // The 4 pixel stroke is centred on the outline; the fill covers its inner half, leaving a 2
    // pixel halo outside.
    painter.strokePath(shape, QPen(paper, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Fill);
    painter.drawPath(shape);
    painter.restore();
}

void AircraftLayer::paintPointer(QPainter& painter, QPointF at, double angle, bool stale, bool night) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(stale ? Dimmed : 1.0);
    painter.translate(at);
    painter.rotate(angle);
    // An arrow head pointing out of the view, towards the aircraft.
    const QPolygonF head({{0, -14}, {10, 8}, {0, 3}, {-10, 8}});
    painter.setPen(QPen(night ? Qt::white : Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Fill);
    painter.drawPolygon(head);
    painter.restore();
}

// Only places whose centres fall inside the view's rectangle become symbols. The angle adds the
// view's turn: a heading of 350° on pages turned 90° gives fmod(440, 360) = 80°.
QList<AircraftLayer::Symbol> AircraftLayer::symbols(const View& view) const {
    QList<Symbol> symbols;
    for (const OnPage& place : m_places) {
        const QPointF centre = view.toView(place);
        if (view.rect.contains(centre)) {
            // The page's up is turned with the page.
            symbols.append({centre, place.angle ? std::optional<double>(std::fmod(*place.angle + view.rotation, 360.0))
                                                : std::nullopt});
        }
    }
    return symbols;
}

// No pointer while any symbol is in sight. Otherwise the place nearest the middle of the view
// wins, the first in page order on a tie; the non-empty list guarantees one is found.
std::optional<QPointF> AircraftLayer::pointer(const View& view) const {
    if (m_places.isEmpty() || !symbols(view).isEmpty()) {
        return std::nullopt;
    }
    const QPointF middle = view.rect.center();
    std::optional<QPointF> nearest;
    for (const OnPage& place : m_places) {
        const QPointF at = view.toView(place);
        if (!nearest || QLineF(middle, at).length() < QLineF(middle, *nearest).length()) {
            nearest = at;
        }
    }
    return edgePoint(view.rect, *nearest);
}

QRegion AircraftLayer::reach(const View& view) const {
    QRegion reach;
    for (const Symbol& symbol : symbols(view)) {
        reach += reachOf(symbol.centre);
    }
    if (const std::optional<QPointF> at = pointer(view)) {
        reach += reachOf(*at);
    }
    return reach;
}

// atan2(x, -y) gives degrees clockwise from up with y growing downwards: a pointer right of the
// middle, towards (100, 0), gives 90°; one below it, towards (0, 100), gives 180°.
void AircraftLayer::paint(QPainter& painter, const View& view, bool night) const {
    for (const Symbol& symbol : symbols(view)) {
        paintSymbol(painter, symbol.centre, symbol.angle, stale(), night);
    }
    if (const std::optional<QPointF> at = pointer(view)) {
        // The mark lies on the line from the middle of the view to the aircraft.
        const QPointF towards = *at - view.rect.center();
        paintPointer(painter, *at, std::atan2(towards.x(), -towards.y()) * 180 / M_PI, stale(), night);
    }
}

// A place on currentPage always beats one off it; between two alike the one nearer the middle
// wins. Places out of sight count too; no places gives none.
std::optional<QPointF> AircraftLayer::followed(const View& view, int currentPage) const {
    const QPointF middle = view.rect.center();
    std::optional<QPointF> best;
    bool bestOnPage = false;
    for (const OnPage& place : m_places) {
        const QPointF at = view.toView(place);
        const bool onPage = place.page == currentPage;
        if (!best || (onPage && !bestOnPage) ||
            (onPage == bestOnPage && QLineF(middle, at).length() < QLineF(middle, *best).length())) {
            best = at;
            bestOnPage = onPage;
        }
    }
    return best;
}

// A square of 2 × Reach = 38 pixels rounded out to whole pixels: centre (10.5, 20) gives x from -9
// to 30.
QRect AircraftLayer::reachOf(QPointF centre) {
    return QRectF(centre - QPointF(Reach, Reach), QSizeF(2 * Reach, 2 * Reach)).toAlignedRect();
}

// part scales the way to the target down until it meets the inner rectangle. A 200 × 100 view has
// an inner rectangle of 162 × 62 and middle (100, 50); target (400, 50) gives part = 81 / 300 =
// 0.27 and the point (181, 50), 19 pixels inside the right edge. part never exceeds 1, so a target
// within the inner rectangle comes back unchanged.
QPointF AircraftLayer::edgePoint(const QRectF& view, QPointF target) {
    const QRectF inner = view.adjusted(Reach, Reach, -Reach, -Reach);
    const QPointF middle = view.center();
    const QPointF towards = target - middle;
    // The part of the way to the target at which the line meets the inner rectangle's edge.
    qreal part = 1;
    if (towards.x() != 0) {
        part = std::min(part, std::abs(inner.width() / 2 / towards.x()));
    }
    if (towards.y() != 0) {
        part = std::min(part, std::abs(inner.height() / 2 / towards.y()));
    }
    return middle + towards * part;
}
