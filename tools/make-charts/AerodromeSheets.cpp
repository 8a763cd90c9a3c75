/*
 * Paints the aerodrome sheets of a chart set: a general-data page and a landing-aids page, a
 * dimensioned aerodrome chart, an obstacle chart and a restrictions page. An AerodromeSheets
 * object keeps the airport facts and a RunwayLayout built from them, and paintPage picks one
 * painting method from the sheet digit and the page index. Each page with a map first reserves a
 * box on the page. mapIn then frames that box and builds the LocalMap that turns ground metres
 * into page coordinates, and the runways, symbols, north arrow and scale bar are drawn through
 * that map. Obstacles are not read from the facts: inventObstacles makes them from a SampleRandom
 * seeded with the airport code.
 */
#include "AerodromeSheets.h"

#include "ChartStyle.h"
#include "LocalMap.h"
#include "SampleRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// One made-up obstacle; elevation is above sea level, the airport elevation plus the drawn height.
struct Obstacle {
    QString type;
    QPointF position; // metres east and north of the reference point
    int elevation;    // feet
    // Drawn true with odds 0.7; it adds light rays to the symbol and YES in the table.
    bool lit;
};

// Distance in metres from p to the centre line of a strip.
double distanceToStrip(const QPointF& p, const RunwayStrip& strip) {
    const QPointF a = strip.lowThreshold();
    const QPointF ab = strip.highThreshold() - a;
    // Projects p onto the segment from low to high threshold; t is clamped to 0..1, so past either
    // end the distance is to that threshold. The max with 1.0 keeps a zero-length strip from
    // dividing by zero. Example: thresholds (0,0) and (1000,0), p (1500,300): t = 1.5e6 / 1e6 =
    // 1.5, clamped to 1, nearest point (1000,0), distance hypot(500,300) = 583 m.
    const double t = std::clamp(QPointF::dotProduct(p - a, ab) / std::max(QPointF::dotProduct(ab, ab), 1.0), 0.0, 1.0);
    return QLineF(p, a + ab * t).length();
}

// Obstacles round the runways, never on them, the same ones on every run.
QList<Obstacle> inventObstacles(const AirportFacts& facts, const RunwayLayout& layout) {
    // One obstacle per type, in this order, so there are seven and the table numbers follow this
    // list.
    static const char* const types[] = {"MAST", "CHIMNEY", "CRANE", "TOWER", "TREES", "BUILDING", "WIND TURBINE"};
    SampleRandom random(facts.code);
    const QRectF ground = layout.bounds();
    // Half the diagonal of the runway bounds, the scale for how far out obstacles go.
    const double reach = std::hypot(ground.width(), ground.height()) / 2;
    QList<Obstacle> obstacles;
    for (const char* type : types) {
        QPointF position;
        bool clear = false;
        // Each miss moves the next try further out, so the search always ends.
        for (int tries = 0; !clear; ++tries) {
            const double bearing = qDegreesToRadians(random.between(0, 360));
            // Between 0.5 and 1.1 reach, plus 150 m for each rejected try.
            const double distance = random.between(0.5, 1.1) * reach + 150.0 * tries;
            // The bearing is clockwise from north: sine gives east and cosine gives north, so 90
            // degrees puts the obstacle due east.
            position = ground.center() + QPointF(qSin(bearing), qCos(bearing)) * distance;
            // A position is clear only when it is more than 600 m from every strip's centre line;
            // with no strips all_of is true at once.
            clear = std::all_of(layout.strips().begin(), layout.strips().end(),
                                [&position](const RunwayStrip& s) { return distanceToStrip(position, s) > 600; });
        }
        // A multiple of 10 from 60 to 420 feet: a draw of 237.4 becomes 23.74, rounds to 24, gives
        // 240.
        const int height = qRound(random.between(60, 420) / 10) * 10;
        // The draws for bearing, distance, height and lighting come from one sequence, so adding
        // or reordering a draw changes every obstacle after it.
        obstacles.append({QLatin1String(type), position, facts.elevationFeet() + height, random.between(0, 1) < 0.7});
    }
    return obstacles;
}

QString bearingAndDistance(const QPointF& position) {
    // atan2(x, y) rather than atan2(y, x) measures clockwise from north, as the obstacle positions
    // were placed.
    double bearing = qRadiansToDegrees(qAtan2(position.x(), position.y()));
    if (bearing < 0) {
        bearing += 360;
    }
    // Rounding then modulo 360 turns 359.6 into 000. Example: (1000, -1000) gives 135 degrees and
    // 1414 m, shown as "135° / 0.8 NM".
    return QStringLiteral("%1\u00B0 / %2 NM")
        .arg(qRound(bearing) % 360, 3, 10, QLatin1Char('0'))
        .arg(QLineF(QPointF(), position).length() / 1852, 0, 'f', 1);
}

void obstacleSymbol(QPainter& painter, const QPointF& at, bool lit) {
    // A triangle whose apex is 7 units above the anchor and whose base is 1 below, with a dot
    // inside.
    QPainterPath triangle;
    triangle.moveTo(at + QPointF(0, -7));
    triangle.lineTo(at + QPointF(4.5, 1));
    triangle.lineTo(at + QPointF(-4.5, 1));
    triangle.closeSubpath();
    // save and restore keep this symbol's pen and brush from reaching later drawing.
    painter.save();
    painter.setPen(QPen(ChartStyle::Ink, 0.7));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(triangle);
    painter.setBrush(ChartStyle::Ink);
    painter.drawEllipse(at + QPointF(0, -2), 1, 1);
    if (lit) {
        painter.setPen(QPen(ChartStyle::Warning, 0.6));
        const QPointF apex = at + QPointF(0, -7);
        for (int a = -50; a <= 50; a += 50) {
            // Angles are measured from straight up; y is negated because page y grows downwards,
            // giving rays at -50, 0 and 50 degrees from the apex.
            const QPointF ray(qSin(qDegreesToRadians(double(a))), -qCos(qDegreesToRadians(double(a))));
            painter.drawLine(apex + ray * 2, apex + ray * 5);
        }
    }
    painter.restore();
}

// The map area of a page below a top margin, with room kept free for labels round the edge.
LocalMap mapIn(QPainter& painter, const QRectF& box, const QRectF& ground) {
    ChartStyle::mapFrame(painter, box);
    // The ground is padded 400 m on each side, and the page box is inset 24 units to leave the
    // edge free for labels.
    return LocalMap(ground.adjusted(-400, -400, 400, 400), box.adjusted(24, 24, -24, -24));
}

} // namespace

// Builds the layout from the facts at construction, so later changes to the facts do not reach it.
AerodromeSheets::AerodromeSheets(const AirportFacts& facts, char digit)
    : m_facts(facts), m_layout(facts), m_digit(digit) {}

int AerodromeSheets::pageCount() const {
    // Only sheet 1 has two pages: general data, then landing aids.
    return m_digit == '1' ? 2 : 1;
}

void AerodromeSheets::paintPage(QPainter& painter, const QRectF& body, int page) const {
    switch (m_digit) {
    case '1':
        if (page == 0) {
            paintGeneralData(painter, body);
        } else {
            paintLandingAids(painter, body);
        }
        break;
    case '2':
        paintAerodromeChart(painter, body);
        break;
    case '3':
        paintObstacles(painter, body);
        break;
    // Any digit other than 1, 2 and 3 gets the restrictions page.
    default:
        paintRestrictions(painter, body);
        break;
    }
}

void AerodromeSheets::paintGeneralData(QPainter& painter, const QRectF& body) const {
    // Each ChartStyle block returns the y below what it drew, and the next block starts there.
    double y = ChartStyle::heading(painter, body.left(), body.top(), body.width(), QStringLiteral("GENERAL"));
    y = ChartStyle::facts(
        painter, body.left() + 4, y, body.width() - 8,
        {{QStringLiteral("ICAO CODE"), m_facts.code},
         {QStringLiteral("AERODROME"), m_facts.name},
         {QStringLiteral("COUNTRY"), m_facts.country},
         {QStringLiteral("REFERENCE POINT"), m_facts.latitude + QStringLiteral("   ") + m_facts.longitude},
         {QStringLiteral("ELEVATION"), m_facts.height},
         {QStringLiteral("RUNWAY ENDS"), QString::number(m_facts.runways.size())}});
    y = ChartStyle::heading(painter, body.left(), y, body.width(), QStringLiteral("RUNWAY PHYSICAL CHARACTERISTICS"));
    QList<QStringList> rows;
    for (const RunwayEndFacts& end : m_facts.runways) {
        rows.append({end.number, end.surface, end.length + QStringLiteral(" x ") + end.width, end.thresholdLatitude,
                     end.thresholdLongitude, end.thresholdElevation, end.lighting});
    }
    // A single NIL row keeps the table from being drawn with no body when there are no runway
    // ends.
    if (rows.isEmpty()) {
        rows.append({QStringLiteral("NIL")});
    }
    // The seven column widths are fractions of the body width and add up to 1.0.
    ChartStyle::table(painter, body.left(), y, body.width(), {0.09, 0.15, 0.19, 0.14, 0.15, 0.11, 0.17},
                      {QStringLiteral("RWY"), QStringLiteral("SURFACE"), QStringLiteral("DIMENSIONS"),
                       QStringLiteral("THR LAT"), QStringLiteral("THR LONG"), QStringLiteral("THR ELEV"),
                       QStringLiteral("LIGHTING")},
                      rows);
}

void AerodromeSheets::paintLandingAids(QPainter& painter, const QRectF& body) const {
    double y = ChartStyle::heading(painter, body.left(), body.top(), body.width(),
                                   QStringLiteral("RADIO NAVIGATION AND LANDING AIDS"));
    QList<QStringList> rows;
    for (const RunwayEndFacts& end : m_facts.runways) {
        // An end counts as having ILS only when its frequency text is non-empty.
        if (end.hasIls()) {
            rows.append({end.number, QStringLiteral("ILS"), end.ilsIdent, end.ilsFrequency,
                         end.ilsCourse + QStringLiteral("\u00B0"), end.remarks});
        } else {
            rows.append({end.number, QStringLiteral("NIL"), QString(), QString(), QString(), end.remarks});
        }
    }
    y = ChartStyle::table(painter, body.left(), y, body.width(), {0.1, 0.12, 0.14, 0.16, 0.14, 0.34},
                          {QStringLiteral("RWY"), QStringLiteral("AID"), QStringLiteral("IDENT"),
                           QStringLiteral("FREQ MHZ"), QStringLiteral("CRS"), QStringLiteral("REMARKS")},
                          rows);
    y = ChartStyle::heading(painter, body.left(), y, body.width(), QStringLiteral("RUNWAY LAYOUT"));
    // The map fills whatever height is left under the aids table.
    const QRectF box(body.left(), y, body.width(), body.bottom() - y);
    const LocalMap map = mapIn(painter, box, m_layout.bounds());
    m_layout.paint(painter, map, RunwayLayout::Detail::Numbers);
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
}

void AerodromeSheets::paintAerodromeChart(QPainter& painter, const QRectF& body) const {
    const double y =
        ChartStyle::facts(painter, body.left() + 4, body.top(), body.width() - 8,
                          {{QStringLiteral("ARP"), m_facts.latitude + QStringLiteral("   ") + m_facts.longitude},
                           {QStringLiteral("AERODROME ELEVATION"), m_facts.height}});
    const QRectF box(body.left(), y, body.width(), body.bottom() - y);
    const LocalMap map = mapIn(painter, box, m_layout.bounds());
    m_layout.paint(painter, map, RunwayLayout::Detail::Dimensions);
    // The reference point is the local origin, since ground positions are metres from it.
    ChartStyle::referencePoint(painter, map.toPage(QPointF(0, 0)));
    ChartStyle::text(painter, QRectF(map.toPage(QPointF(0, 0)) + QPointF(6, -12), QSizeF(30, 9)), Qt::AlignLeft,
                     QStringLiteral("ARP"), 6, true);
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(box.left() + 14, box.bottom() - 18), map.scale());
    ChartStyle::text(painter, QRectF(box.left() + 8, box.top() + 6, 200, 20), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("RUNWAY DIMENSIONS IN METRES\nBEARINGS FROM RUNWAY NUMBERS"), 5.5, false);
}

void AerodromeSheets::paintObstacles(QPainter& painter, const QRectF& body) const {
    QRectF ground = m_layout.bounds();
    const QList<Obstacle> obstacles = inventObstacles(m_facts, m_layout);
    for (const Obstacle& obstacle : obstacles) {
        // Grows the ground by a 600 m square round each obstacle, so every obstacle lies inside
        // the map.
        ground |= QRectF(obstacle.position - QPointF(300, 300), QSizeF(600, 600));
    }
    // The map takes 64% of the body height, and the heading and table start 8 below it.
    const QRectF box(body.left(), body.top(), body.width(), body.height() * 0.64);
    const LocalMap map = mapIn(painter, box, ground);
    m_layout.paint(painter, map, RunwayLayout::Detail::Numbers);
    ChartStyle::referencePoint(painter, map.toPage(QPointF(0, 0)));
    QList<QStringList> rows;
    for (qsizetype i = 0; i < obstacles.size(); ++i) {
        const Obstacle& obstacle = obstacles[i];
        const QPointF at = map.toPage(obstacle.position);
        obstacleSymbol(painter, at, obstacle.lit);
        // Elevation over the number in brackets; the number i + 1 matches the table row.
        ChartStyle::label(painter, at + QPointF(0, 2), QStringLiteral("%1\n(%2)").arg(obstacle.elevation).arg(i + 1));
        rows.append({QString::number(i + 1), obstacle.type, bearingAndDistance(obstacle.position),
                     QStringLiteral("%1 FT").arg(obstacle.elevation),
                     obstacle.lit ? QStringLiteral("YES") : QString()});
    }
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(box.left() + 14, box.bottom() - 18), map.scale());
    const double y = ChartStyle::heading(painter, body.left(), box.bottom() + 8, body.width(),
                                         QStringLiteral("AERODROME OBSTACLES (BEARING AND DISTANCE FROM ARP)"));
    ChartStyle::table(painter, body.left(), y, body.width(), {0.08, 0.26, 0.28, 0.2, 0.18},
                      {QStringLiteral("NO"), QStringLiteral("TYPE"), QStringLiteral("BRG / DIST"),
                       QStringLiteral("ELEV"), QStringLiteral("LIGHTED")},
                      rows, 12);
}

void AerodromeSheets::paintRestrictions(QPainter& painter, const QRectF& body) const {
    const RunwayStrip* main = m_layout.longest();
    // "RWY 14/32", or "RWY 14" when the high end has no number; "ALL RUNWAYS" when longest() gives
    // null.
    const QString pair = main ? QStringLiteral("RWY %1").arg(main->low.number) +
                                    (main->high.number.isEmpty() ? QString() : QStringLiteral("/") + main->high.number)
                              : QStringLiteral("ALL RUNWAYS");
    const QList<QStringList> items = {
        {QStringLiteral("NOISE ABATEMENT"),
         QStringLiteral("Departures from %1 climb straight ahead to 1500 FT above aerodrome level before turning "
                        "unless instructed otherwise by ATC.")
             .arg(pair)},
        {QStringLiteral("NIGHT RESTRICTIONS"),
         QStringLiteral("Between 2300 and 0600 local time take-offs and landings are limited to aircraft that meet "
                        "the sample noise limits. Training flights are not permitted at night.")},
        {QStringLiteral("NOISE SENSITIVE AREA"),
         QStringLiteral("Do not overfly the hatched area below 3000 FT. Reverse thrust above idle only for "
                        "reasons of safety.")},
        {QStringLiteral("LOW VISIBILITY PROCEDURES"),
         QStringLiteral("In force when the RVR is below 550 M or the ceiling below 200 FT. Pilots will be "
                        "informed on ATIS.")},
        {QStringLiteral("UNMANNED AIRCRAFT"),
         QStringLiteral("Flights of unmanned aircraft within 5 KM of the ARP need prior permission.")},
    };
    double y = ChartStyle::heading(painter, body.left(), body.top(), body.width(),
                                   QStringLiteral("LOCAL FLIGHT RESTRICTIONS (SAMPLE TEXT)"));
    // Each item takes a fixed 44 units: an 11-unit heading, then a paragraph box 30 high.
    for (qsizetype i = 0; i < items.size(); ++i) {
        ChartStyle::text(painter, QRectF(body.left() + 4, y, body.width() - 8, 11), Qt::AlignLeft,
                         QStringLiteral("%1.  %2").arg(i + 1).arg(items[i][0]), 7.5, true);
        const QRectF paragraph(body.left() + 16, y + 11, body.width() - 20, 30);
        ChartStyle::text(painter, paragraph, Qt::AlignLeft | Qt::TextWordWrap, items[i][1], 7, false);
        y += 44;
    }
    const QRectF box(body.left(), y, body.width(), body.bottom() - y);
    QRectF ground = m_layout.bounds();
    // The hatched area sits 2500 m beyond the high threshold along the runway, or 2000 m east of
    // the reference point when there is no runway.
    const QPointF area = main ? main->highThreshold() + main->direction() * 2500 : QPointF(2000, 0);
    // Adding a 3000 m square round the area keeps the 1200 by 840 m ellipse inside the map.
    ground |= QRectF(area - QPointF(1500, 1500), QSizeF(3000, 3000));
    const LocalMap map = mapIn(painter, box, ground);
    painter.save();
    // The clip keeps the hatching inside the map box.
    painter.setClipRect(box);
    painter.setPen(QPen(ChartStyle::Warning, 1));
    painter.setBrush(QBrush(ChartStyle::Warning, Qt::BDiagPattern));
    // 1200 m in page units; the ellipse is 0.7 times as tall as it is wide.
    const double r = 1200 * map.scale();
    painter.drawEllipse(map.toPage(area), r, r * 0.7);
    painter.restore();
    ChartStyle::label(painter, map.toPage(area) + QPointF(0, r * 0.7 + 2), QStringLiteral("NOISE SENSITIVE AREA"),
                      ChartStyle::Warning);
    // The runways are painted after the hatching so that they lie on top of it.
    m_layout.paint(painter, map, RunwayLayout::Detail::Numbers);
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(box.left() + 14, box.bottom() - 18), map.scale());
}
