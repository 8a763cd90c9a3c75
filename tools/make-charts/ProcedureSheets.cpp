/*
 * Draws the procedure charts. For digit '4', page 0 is an arrival map and page 1 its tables; for
 * '6', page 0 is a departure map and page 1 its table. Any other digit gets a visual approach page
 * followed by one instrument approach page per chosen runway end. All fixes are invented: four
 * entry fixes around a random base bearing from a generator seeded with the airport code. Geometry
 * is worked out in metres east and north of the reference point, then mapped to page points
 * through a LocalMap. The anonymous-namespace helpers draw legs, holdings and symbols in fixed
 * page sizes.
 */
#include "ProcedureSheets.h"

#include "ChartStyle.h"
#include "LocalMap.h"
#include "SampleRandom.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

// Metres per nautical mile; ground coordinates are in metres, so a distance such as 38 * Nm is 38
// NM expressed in metres.
constexpr double Nm = 1852.0;
const QStringList FixSuffixes = {QStringLiteral("NOR"), QStringLiteral("EST"), QStringLiteral("SUD"),
                                 QStringLiteral("WES")};

QPointF unit(double heading) {
    // A compass heading as a unit vector in east/north ground axes: 0° gives (0, 1), pointing
    // north, and 90° gives (1, 0), pointing east.
    return {qSin(qDegreesToRadians(heading)), qCos(qDegreesToRadians(heading))};
}

// True bearing from a to b, 0 to 359 degrees.
int bearing(const QPointF& a, const QPointF& b) {
    // atan2 with the east difference first measures clockwise from north; for example, b 1000 m
    // east of a gives 90. Adding 360 before % turns -90 into 270 and turns a rounded 360 into 0.
    const double degrees = qRadiansToDegrees(qAtan2(b.x() - a.x(), b.y() - a.y()));
    return (qRound(degrees) + 360) % 360;
}

QString track(int degrees) {
    // Three digits with leading zeros and a degree sign, e.g. 45 becomes 045°.
    return QStringLiteral("%1\u00B0").arg(degrees, 3, 10, QLatin1Char('0'));
}

QString distance(const QPointF& a, const QPointF& b) {
    // Rounded to whole nautical miles; for example, a 22224 m leg prints as 12 NM.
    return QStringLiteral("%1 NM").arg(QLineF(a, b).length() / Nm, 0, 'f', 0);
}

// Departures are told apart by a letter per runway direction: ZHNOR 1A, ZHNOR 1B.
QString sidName(const QString& fix, qsizetype index) {
    // index picks the letter: 0 gives A and 1 gives B. departureEnds returns at most four ends, so
    // the letters used run from A to D.
    return fix + QStringLiteral(" 1") + QChar(static_cast<char16_t>(u'A' + index));
}

int roundUp(int feet, int step) {
    // Rounds up to a multiple of step for non-negative feet: roundUp(1450, 1000) is 2000, and
    // roundUp(2000, 1000) stays 2000.
    return (feet + step - 1) / step * step;
}

// A leg with an arrow head at its middle, pointing from a to b.
void leg(QPainter& painter, const QPointF& a, const QPointF& b, const QPen& pen) {
    painter.save();
    painter.setPen(pen);
    painter.drawLine(a, b);
    const QPointF middle = (a + b) / 2;
    painter.translate(middle);
    // The head is built pointing along +x and then rotated by the page angle from a to b. Page y
    // grows downward, so atan2 of the page differences gives the on-screen rotation directly.
    painter.rotate(qRadiansToDegrees(qAtan2(b.y() - a.y(), b.x() - a.x())));
    QPainterPath head;
    head.moveTo(4, 0);
    head.lineTo(-3, -2.6);
    head.lineTo(-3, 2.6);
    head.closeSubpath();
    painter.setPen(Qt::NoPen);
    // The head is filled in the leg's colour; restore brings back the caller's pen and brush.
    painter.setBrush(pen.color());
    painter.drawPath(head);
    painter.restore();
}

// A right-hand holding whose inbound leg ends at the fix, flown in the direction angle (page degrees).
void holding(QPainter& painter, const QPointF& fix, double angle, const QPen& pen) {
    // The racetrack is built with the fix at the origin and the inbound leg along +x ending there,
    // then rotated by angle. The first arc turns toward +y, which lies to the right of the
    // direction of flight on a page whose y runs down. Leg length and turn size are fixed in page
    // points, whatever the map scale.
    const double length = 16;
    const double radius = 5;
    QPainterPath path;
    path.moveTo(-length, 0);
    path.lineTo(0, 0);
    path.arcTo(QRectF(-radius, 0, 2 * radius, 2 * radius), 90, -180);
    path.lineTo(-length, 2 * radius);
    path.arcTo(QRectF(-length - radius, 0, 2 * radius, 2 * radius), 270, -180);
    painter.save();
    painter.translate(fix);
    painter.rotate(angle);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void fixSymbol(QPainter& painter, const QPointF& at, const QColor& colour) {
    QPainterPath triangle;
    // A white-filled triangle whose apex is 4.5 points above at and whose base is 2.5 below it, so
    // labels placed 5 points below at clear it.
    triangle.moveTo(at + QPointF(0, -4.5));
    triangle.lineTo(at + QPointF(4, 2.5));
    triangle.lineTo(at + QPointF(-4, 2.5));
    triangle.closeSubpath();
    painter.save();
    painter.setPen(QPen(colour, 0.8));
    painter.setBrush(Qt::white);
    painter.drawPath(triangle);
    painter.restore();
}

// The final approach fix: a Maltese cross.
void fafSymbol(QPainter& painter, const QPointF& at) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChartStyle::Ink);
    // Four wedges, each 6.5 points long and 5.6 wide at its outer end, turned 90° apart. Each
    // rotation sits in its own save/restore, so the rotations do not add up.
    for (int i = 0; i < 4; ++i) {
        painter.save();
        painter.translate(at);
        painter.rotate(90.0 * i);
        QPainterPath wedge;
        wedge.moveTo(0, 0);
        wedge.lineTo(-2.8, -6.5);
        wedge.lineTo(2.8, -6.5);
        wedge.closeSubpath();
        painter.drawPath(wedge);
        painter.restore();
    }
    painter.restore();
}

} // namespace

// The fix that lies nearest the direction of a take-off with the given heading.
const ProcedureSheets::Fix* ProcedureSheets::exitFix(const QList<Fix>& fixes, double heading) {
    // The angular gap between a fix's bearing from the reference point and the take-off heading,
    // folded into 0 to 180. For example, bearing 350 and heading 10 give remainder(340, 360) =
    // -20, which becomes 20.
    const auto off = [heading](const Fix& f) {
        return std::abs(std::remainder(bearing(QPointF(), f.position) - heading, 360.0));
    };
    const auto nearest =
        std::min_element(fixes.begin(), fixes.end(), [&off](const Fix& a, const Fix& b) { return off(a) < off(b); });
    // min_element returns the first of equal gaps, so ties go to the earlier fix, and an empty
    // list gives nullptr. entryFixes always supplies four fixes, so the callers here never receive
    // nullptr.
    return nearest == fixes.end() ? nullptr : &*nearest;
}

ProcedureSheets::ProcedureSheets(const AirportFacts& facts, char digit)
    : m_facts(facts), m_layout(facts), m_digit(digit) {}

int ProcedureSheets::pageCount() const {
    // Digit '5' has the visual page plus one page per approach end; every other digit has two
    // pages. paintPage reads the same approachEnds, so its page - 1 index stays in range.
    return m_digit == '5' ? 1 + static_cast<int>(approachEnds().size()) : 2;
}

void ProcedureSheets::paintPage(QPainter& painter, const QRectF& body, int page) const {
    // Any digit other than '4' and '6' falls through to the approach pages.
    if (m_digit == '4' && page == 0) {
        paintArrivals(painter, body);
    } else if (m_digit == '4') {
        paintArrivalTable(painter, body);
    } else if (m_digit == '6' && page == 0) {
        paintDepartures(painter, body);
    } else if (m_digit == '6') {
        paintDepartureTable(painter, body);
    } else if (page == 0) {
        paintVisualApproach(painter, body);
    } else {
        paintInstrumentApproach(painter, body, approachEnds().at(page - 1));
    }
}

QList<ProcedureSheets::Fix> ProcedureSheets::entryFixes() const {
    // A new generator seeded with the airport code is made on each call, and only its first value
    // is used, so the map and table pages all draw their fixes from the same seed.
    SampleRandom random(m_facts.code);
    const double base = random.between(-35, 35);
    QList<Fix> fixes;
    for (int i = 0; i < 4; ++i) {
        // Four fixes 90° apart, each 38 NM from the reference point, turned by a base bearing
        // within ±35°; a base of 10 puts them at 10°, 100°, 190° and 280°. Each name is characters
        // 2 and 3 of the code plus a suffix.
        fixes.append({m_facts.code.mid(2, 2) + FixSuffixes[i], unit(base + 90 * i) * 38 * Nm});
    }
    return fixes;
}

QList<RunwayEndFacts> ProcedureSheets::approachEnds() const {
    QList<RunwayEndFacts> ends;
    for (const RunwayEndFacts& end : m_facts.runways) {
        // Only the first two ends with an ILS, in the order the runway list gives them.
        if (end.hasIls() && ends.size() < 2) {
            ends.append(end);
        }
    }
    // Without any ILS end, the low end of the longest runway is used. The list is empty only when
    // longest() gives null, and then the '5' chart has just its visual page.
    if (ends.isEmpty() && m_layout.longest()) {
        ends.append(m_layout.longest()->low);
    }
    return ends;
}

QList<RunwayEndFacts> ProcedureSheets::departureEnds() const {
    QList<RunwayEndFacts> ends;
    for (const RunwayEndFacts& end : m_facts.runways) {
        // Ends are kept one per heading, the first seen winning, and at most four; a later end
        // with a heading equal to one already kept, such as on a parallel runway, is dropped.
        const bool seen = std::any_of(ends.begin(), ends.end(),
                                      [&end](const RunwayEndFacts& e) { return e.heading() == end.heading(); });
        if (!seen && ends.size() < 4) {
            ends.append(end);
        }
    }
    return ends;
}

LocalMap ProcedureSheets::areaMap(QPainter& painter, const QRectF& box) const {
    ChartStyle::mapFrame(painter, box);
    const double reach = 44 * Nm;
    // A square of ±44 NM around the reference point, fitted into the box with a 6-point inset. The
    // square's shorter fit sets the scale, so a wide box leaves space at the sides.
    const LocalMap map(QRectF(-reach, -reach, 2 * reach, 2 * reach), box.adjusted(6, 6, -6, -6));
    const QPointF centre = map.toPage(QPointF(0, 0));
    painter.save();
    // The clip keeps the outer rings inside the frame; restore lifts it again before the runways
    // and symbols are drawn.
    painter.setClipRect(box);
    painter.setPen(QPen(QColor(120, 120, 120), 0.5, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    for (int ring = 10; ring <= 40; ring += 10) {
        // For example, a box 400 points wide gives a target of 388 points for 88 NM, about 0.00238
        // points per metre, so the 10 NM ring has a radius of about 44 points.
        const double r = ring * Nm * map.scale();
        painter.drawEllipse(centre, r, r);
        // The label sits where the ring crosses the 45° up-right direction, 0.71 being about sin
        // 45°.
        ChartStyle::text(painter, QRectF(centre + QPointF(r * 0.71 - 20, -r * 0.71 - 5), QSizeF(40, 10)),
                         Qt::AlignCenter, QStringLiteral("%1 NM").arg(ring), 5.5, false, QColor(100, 100, 100));
    }
    painter.restore();
    m_layout.paint(painter, map, RunwayLayout::Detail::Plain);
    ChartStyle::referencePoint(painter, centre);
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(box.left() + 14, box.bottom() - 18), map.scale());
    // The map is returned so that callers draw their routes in the same coordinates.
    return map;
}

void ProcedureSheets::paintArrivals(QPainter& painter, const QRectF& body) const {
    // 30 points are left below the map for the note text.
    const QRectF box(body.left(), body.top(), body.width(), body.height() - 30);
    const LocalMap map = areaMap(painter, box);
    const QPen route(ChartStyle::Procedure, 1.2);
    const QList<Fix> fixes = entryFixes();
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        const Fix& fix = fixes[i];
        // Each initial approach fix lies 12 NM from the reference point, on a bearing 30°
        // clockwise from its entry fix; a fix at 100° gives an IAF at 130°.
        const QPointF iaf = unit(bearing(QPointF(), fix.position) + 30.0) * 12 * Nm;
        const QPointF a = map.toPage(fix.position);
        const QPointF b = map.toPage(iaf);
        leg(painter, a, b, route);
        painter.save();
        painter.setPen(QPen(ChartStyle::Procedure, 0.8, Qt::DashLine));
        // A dashed lead-in from the IAF toward the reference point, stopping at 45% of the IAF's
        // distance, about 5.4 NM out.
        painter.drawLine(b, map.toPage(iaf * 0.45));
        painter.restore();
        // The holding is turned to the page direction of the arrival leg, so its inbound leg lines
        // up with the route that reaches the IAF.
        holding(painter, b, qRadiansToDegrees(qAtan2(b.y() - a.y(), b.x() - a.x())), QPen(ChartStyle::Ink, 0.7));
        fixSymbol(painter, a, ChartStyle::Procedure);
        fixSymbol(painter, b, ChartStyle::Ink);
        ChartStyle::label(painter, a + QPointF(0, 5), fix.name, ChartStyle::Ink);
        // IAF names are characters 2 and 3 of the code plus 401 to 404 in fix order, matching the
        // names in the arrival table.
        ChartStyle::label(painter, b + QPointF(0, 12), m_facts.code.mid(2, 2) + QStringLiteral("%1 IAF").arg(401 + i),
                          ChartStyle::Ink);
        ChartStyle::label(painter, (a + b) / 2 + QPointF(0, 4),
                          QStringLiteral("%1 1A\n%2  %3")
                              .arg(fix.name, track(bearing(fix.position, iaf)), distance(fix.position, iaf)),
                          ChartStyle::Procedure);
    }
    ChartStyle::text(painter, QRectF(body.left(), box.bottom() + 4, body.width(), 26), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("TRANSITION ALTITUDE 5000 FT.  MAX 250 KT BELOW FL100.  EXPECT RADAR VECTORS "
                                    "TO FINAL APPROACH AFTER THE IAF.  ROUTES AND FIXES ARE INVENTED."),
                     6.5, false);
}

void ProcedureSheets::paintArrivalTable(QPainter& painter, const QRectF& body) const {
    QList<QStringList> arrivals;
    QList<QStringList> holds;
    const QList<Fix> fixes = entryFixes();
    for (qsizetype i = 0; i < fixes.size(); ++i) {
        const Fix& fix = fixes[i];
        // The same IAF geometry as in paintArrivals, so the tracks and distances in the table
        // match the map.
        const QPointF iaf = unit(bearing(QPointF(), fix.position) + 30.0) * 12 * Nm;
        const QString iafName = m_facts.code.mid(2, 2) + QString::number(401 + i);
        arrivals.append({fix.name + QStringLiteral(" 1A"), fix.name,
                         QStringLiteral("%1 - %2\nTRK %3  %4")
                             .arg(fix.name, iafName, track(bearing(fix.position, iaf)), distance(fix.position, iaf)),
                         QStringLiteral("FL100 AT %1\n5000 FT AT %2").arg(fix.name, iafName),
                         QStringLiteral("MAX 250 KT")});
        holds.append({iafName, track(bearing(fix.position, iaf)), QStringLiteral("RIGHT"),
                      QStringLiteral("%1 FT").arg(roundUp(m_facts.elevationFeet() + 3000, 1000)),
                      QStringLiteral("230 KT")});
    }
    double y =
        ChartStyle::heading(painter, body.left(), body.top(), body.width(), QStringLiteral("STANDARD ARRIVAL ROUTES"));
    // The row height is 22 so that the two-line route and altitude cells fit inside it.
    y = ChartStyle::table(painter, body.left(), y, body.width(), {0.17, 0.14, 0.29, 0.24, 0.16},
                          {QStringLiteral("STAR"), QStringLiteral("FROM"), QStringLiteral("ROUTE"),
                           QStringLiteral("ALTITUDE"), QStringLiteral("SPEED")},
                          arrivals, 22);
    y = ChartStyle::heading(painter, body.left(), y, body.width(), QStringLiteral("HOLDING PATTERNS"));
    y = ChartStyle::table(painter, body.left(), y, body.width(), {0.2, 0.2, 0.2, 0.2, 0.2},
                          {QStringLiteral("FIX"), QStringLiteral("INBOUND"), QStringLiteral("TURNS"),
                           QStringLiteral("MHA"), QStringLiteral("MAX SPEED")},
                          holds);
    y = ChartStyle::heading(painter, body.left(), y, body.width(), QStringLiteral("NOTES"));
    // The notes take whatever height remains down to the bottom of the body.
    ChartStyle::text(painter, QRectF(body.left() + 4, y, body.width() - 8, body.bottom() - y),
                     Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("1. All arrivals are sample routes drawn for the Skyfolio chart library; they "
                                    "exist nowhere else.\n2. Tracks are true tracks computed from the sample fix "
                                    "positions.\n3. Leave the holding only when cleared by ATC."),
                     7, false);
}

void ProcedureSheets::paintDepartures(QPainter& painter, const QRectF& body) const {
    const QRectF box(body.left(), body.top(), body.width(), body.height() - 30);
    const LocalMap map = areaMap(painter, box);
    const QList<Fix> fixes = entryFixes();
    for (const Fix& fix : fixes) {
        fixSymbol(painter, map.toPage(fix.position), ChartStyle::Procedure);
        ChartStyle::label(painter, map.toPage(fix.position) + QPointF(0, 5), fix.name, ChartStyle::Ink);
    }
    const QList<RunwayEndFacts> ends = departureEnds();
    for (qsizetype i = 0; i < ends.size(); ++i) {
        const RunwayEndFacts& end = ends[i];
        const QPointF start = m_layout.threshold(end);
        // Each departure runs straight ahead 6 NM from the threshold along the runway heading,
        // then turns direct to the entry fix whose bearing is closest to that heading.
        const QPointF turn = start + unit(end.heading()) * 6 * Nm;
        const Fix* exit = exitFix(fixes, end.heading());
        // Routes to the same fix share their line, so their names stand at different places on it.
        const QPen route(ChartStyle::Procedure, 1.1);
        leg(painter, map.toPage(start), map.toPage(turn), route);
        leg(painter, map.toPage(turn), map.toPage(exit->position), route);
        ChartStyle::label(
            painter, map.toPage(turn + (exit->position - turn) * (0.3 + 0.12 * static_cast<double>(i))) + QPointF(0, 3),
            QStringLiteral("%1 (RWY %2)").arg(sidName(exit->name, i), end.number), ChartStyle::Procedure);
    }
    ChartStyle::text(painter, QRectF(body.left(), box.bottom() + 4, body.width(), 26), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("INITIAL CLIMB 5000 FT.  MINIMUM CLIMB GRADIENT 5.0% UNTIL 3000 FT ABOVE "
                                    "AERODROME LEVEL.  ROUTES AND FIXES ARE INVENTED."),
                     6.5, false);
}

void ProcedureSheets::paintDepartureTable(QPainter& painter, const QRectF& body) const {
    const QList<Fix> fixes = entryFixes();
    QList<QStringList> rows;
    const QList<RunwayEndFacts> ends = departureEnds();
    for (qsizetype i = 0; i < ends.size(); ++i) {
        const RunwayEndFacts& end = ends[i];
        // The same turn point and exit fix as on the map, taken in the same departureEnds order,
        // so the SID letters agree with the map labels.
        const QPointF turn = m_layout.threshold(end) + unit(end.heading()) * 6 * Nm;
        const Fix* exit = exitFix(fixes, end.heading());
        // The signed turn from runway heading to the track toward the fix, within ±180; a negative
        // value means turn left. For example, heading 90 with a fix bearing 30 from the turn point
        // gives -60, so the table says LEFT.
        const double change = std::remainder(bearing(turn, exit->position) - end.heading(), 360.0);
        rows.append({sidName(exit->name, i), end.number,
                     QStringLiteral("STRAIGHT AHEAD TO 6 NM\nTURN %1 DIRECT %2")
                         .arg(change < 0 ? QStringLiteral("LEFT") : QStringLiteral("RIGHT"), exit->name),
                     QStringLiteral("5000 FT")});
    }
    double y = ChartStyle::heading(painter, body.left(), body.top(), body.width(),
                                   QStringLiteral("STANDARD INSTRUMENT DEPARTURES"));
    y = ChartStyle::table(
        painter, body.left(), y, body.width(), {0.2, 0.1, 0.48, 0.22},
        {QStringLiteral("SID"), QStringLiteral("RWY"), QStringLiteral("ROUTE"), QStringLiteral("INITIAL CLIMB")}, rows,
        22);
    y = ChartStyle::heading(painter, body.left(), y, body.width(), QStringLiteral("NOTES"));
    ChartStyle::text(painter, QRectF(body.left() + 4, y, body.width() - 8, body.bottom() - y),
                     Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("1. Departures shown for one runway of each direction; the parallel runways "
                                    "use the same routes.\n2. Contact departure when passing 1000 FT.\n3. All "
                                    "routes are sample routes drawn for the Skyfolio chart library."),
                     7, false);
}

void ProcedureSheets::paintVisualApproach(QPainter& painter, const QRectF& body) const {
    // Elevation plus 1000 ft, rounded up to 100; an elevation of 1430 ft gives 2430, printed as
    // 2500.
    const int circuit = roundUp(m_facts.elevationFeet() + 1000, 100);
    const double y = ChartStyle::facts(
        painter, body.left() + 4, body.top(), body.width() - 8,
        {{QStringLiteral("CIRCUIT ALTITUDE"), QStringLiteral("%1 FT (1000 FT AAL)").arg(circuit)},
         {QStringLiteral("ENTRY"), QStringLiteral("VIA THE VISUAL REPORTING POINTS, JOIN DOWNWIND")},
         {QStringLiteral("ARRIVING TRAFFIC"), QStringLiteral("CONTACT TOWER 5 MIN BEFORE THE REPORTING POINT")}});
    const QRectF box(body.left(), y, body.width(), body.bottom() - y);
    const double reach = 7000;
    // The runway area is united with a ±7000 m square, so the reporting points at 6000 m and the
    // circuit fit. The map then keeps a 20-point margin inside the frame.
    const QRectF ground = m_layout.bounds() | QRectF(-reach, -reach, 2 * reach, 2 * reach);
    ChartStyle::mapFrame(painter, box);
    const LocalMap map(ground, box.adjusted(20, 20, -20, -20));
    if (const RunwayStrip* main = m_layout.longest()) {
        // A left-hand circuit for a landing on the low end of the main runway.
        const QPointF along = main->direction();
        // Left of the landing direction in east/north axes; for example, a runway pointing north
        // (0, 1) gives (-1, 0), pointing west.
        const QPointF left(-along.y(), along.x());
        const QPointF finalTurn = main->lowThreshold() - along * 1800;
        const QPointF upwind = main->highThreshold() + along * 1800;
        // The final turn lies 1800 m before the low threshold and the upwind turn 1800 m past the
        // high one, with the downwind leg 2200 m to the left. Legs are drawn in corner order, so
        // the arrows follow the circuit.
        const QList<QPointF> corners = {finalTurn, upwind, upwind + left * 2200, finalTurn + left * 2200};
        const QPen pen(ChartStyle::Procedure, 1.1, Qt::DashLine);
        for (int i = 0; i < 4; ++i) {
            leg(painter, map.toPage(corners[i]), map.toPage(corners[(i + 1) % 4]), pen);
        }
        ChartStyle::label(painter, map.toPage((corners[2] + corners[3]) / 2) + QPointF(0, 4),
                          QStringLiteral("LEFT-HAND CIRCUIT RWY %1\n%2 FT").arg(main->low.number).arg(circuit),
                          ChartStyle::Procedure);
    }
    // Runways are painted after the circuit, so they sit above its dashed lines.
    m_layout.paint(painter, map, RunwayLayout::Detail::Numbers);
    const QStringList names = {QStringLiteral("NOVEMBER"), QStringLiteral("ECHO"), QStringLiteral("SIERRA"),
                               QStringLiteral("WHISKEY")};
    for (int i = 0; i < 4; ++i) {
        // unit(0), unit(90), unit(180) and unit(270) put the points 6000 m due north, east, south
        // and west, in the same order as the names.
        const QPointF at = map.toPage(unit(90.0 * i) * 6000);
        fixSymbol(painter, at, ChartStyle::Procedure);
        ChartStyle::label(painter, at + QPointF(0, 5), QStringLiteral("VRP %1").arg(names[i]), ChartStyle::Ink);
    }
    ChartStyle::referencePoint(painter, map.toPage(QPointF(0, 0)));
    ChartStyle::northArrow(painter, QRectF(box.right() - 22, box.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(box.left() + 14, box.bottom() - 18), map.scale());
}

void ProcedureSheets::paintInstrumentApproach(QPainter& painter, const QRectF& body, const RunwayEndFacts& end) const {
    const bool ils = end.hasIls();
    const int elevation = m_facts.elevationFeet();
    // Elevation plus 1590 ft, rounded up to 100; an elevation of 0 gives 1600, used both as the
    // intermediate fix's altitude label and as the profile's level.
    const int faf = roundUp(elevation + 1590, 100);
    const QString course = ils ? end.ilsCourse : QString::number(qRound(end.heading()));
    const QString name = m_facts.code.mid(2, 2);

    // Heading block: the approach's name and its key facts.
    ChartStyle::text(painter, QRectF(body.left(), body.top(), body.width() * 0.45, 30),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                     (ils ? QStringLiteral("ILS RWY ") : QStringLiteral("RNAV (GNSS) RWY ")) + end.number, 14, true);
    ChartStyle::facts(painter, body.left() + body.width() * 0.47, body.top() - 2, body.width() * 0.53,
                      {{ils ? QStringLiteral("LOC") : QStringLiteral("NAV"),
                        ils ? end.ilsIdent + QStringLiteral("  ") + end.ilsFrequency : QStringLiteral("GNSS")},
                       {QStringLiteral("FINAL CRS"), course + QStringLiteral("\u00B0")},
                       {QStringLiteral("THR ELEV"), QStringLiteral("%1 FT   GP 3.0\u00B0").arg(elevation)}});

    // Plan view: the final approach from the intermediate fix, and the missed approach.
    const QRectF plan(body.left(), body.top() + 36, body.width(), body.height() * 0.52);
    const QPointF threshold = m_layout.threshold(end);
    const QPointF along = unit(end.heading());
    // Right of the approach direction in east/north axes; for example, north (0, 1) gives (1, 0),
    // pointing east.
    const QPointF right(along.y(), -along.x());
    const double length = AirportFacts::metres(end.length);
    // Points along the runway line: start 12 NM before the threshold, intermediate fix at 9 NM,
    // final fix at 5 NM, and climb-out 3 NM past the far end of the runway. The missed-approach
    // hold lies 4 NM to the right of the climb-out point.
    const QPointF start = threshold - along * 12 * Nm;
    const QPointF intermediate = threshold - along * 9 * Nm;
    const QPointF finalFix = threshold - along * 5 * Nm;
    const QPointF climbOut = threshold + along * (length + 3 * Nm);
    const QPointF missed = climbOut + right * 4 * Nm;
    QRectF ground = m_layout.bounds();
    // Each outlying point is widened to a 2 NM square, so its symbol and label stay inside the
    // frame. The fixes between start and threshold are already covered by those bounds.
    for (const QPointF& p : {start, climbOut, missed}) {
        ground |= QRectF(p - QPointF(Nm, Nm), QSizeF(2 * Nm, 2 * Nm));
    }
    ChartStyle::mapFrame(painter, plan);
    const LocalMap map(ground, plan.adjusted(18, 18, -18, -18));
    m_layout.paint(painter, map, RunwayLayout::Detail::Plain);
    leg(painter, map.toPage(start), map.toPage(intermediate), QPen(ChartStyle::Ink, 0.8));
    // The final segment from the intermediate fix to the threshold is drawn heavier than the
    // initial one.
    leg(painter, map.toPage(intermediate), map.toPage(threshold), QPen(ChartStyle::Ink, 1.6));
    leg(painter, map.toPage(threshold + along * length), map.toPage(climbOut),
        QPen(ChartStyle::Ink, 0.8, Qt::DashLine));
    leg(painter, map.toPage(climbOut), map.toPage(missed), QPen(ChartStyle::Ink, 0.8, Qt::DashLine));
    const QPointF missedPage = map.toPage(missed);
    const QPointF climbPage = map.toPage(climbOut);
    // The hold is turned to the page direction of the last missed-approach leg, so it is entered
    // along that leg.
    holding(painter, missedPage,
            qRadiansToDegrees(qAtan2(missedPage.y() - climbPage.y(), missedPage.x() - climbPage.x())),
            QPen(ChartStyle::Ink, 0.7, Qt::DashLine));
    fixSymbol(painter, map.toPage(intermediate), ChartStyle::Ink);
    fafSymbol(painter, map.toPage(finalFix));
    ChartStyle::label(painter, map.toPage(intermediate) + QPointF(0, 6),
                      name + QStringLiteral("501 IF\n%1 FT").arg(faf), ChartStyle::Ink);
    ChartStyle::label(painter, map.toPage(finalFix) + QPointF(0, 8), QStringLiteral("FAF 5.0 NM"), ChartStyle::Ink);
    ChartStyle::label(painter, map.toPage(missed) + QPointF(0, 14), name + QStringLiteral("502 MAHF"), ChartStyle::Ink);
    ChartStyle::label(painter, map.toPage((start + intermediate) / 2) + QPointF(0, 5),
                      course + QStringLiteral("\u00B0"), ChartStyle::Ink);
    ChartStyle::label(painter, map.toPage(threshold) + QPointF(0, 6), QStringLiteral("THR RWY ") + end.number);
    ChartStyle::northArrow(painter, QRectF(plan.right() - 22, plan.top() + 6, 12, 30));
    ChartStyle::scaleBar(painter, QPointF(plan.left() + 14, plan.bottom() - 18), map.scale());

    // The plan takes 52% of the body height below the 36-point heading block and the profile takes
    // 22%; the minima table uses what remains.
    const QRectF profile(body.left(), plan.bottom() + 6, body.width(), body.height() * 0.22);
    paintProfile(painter, profile, faf);

    // Elevation plus 200 ft for an ILS and plus 400 ft otherwise. Each cell reads altitude
    // (height); for example, an elevation of 500 with an ILS gives "700 (200)".
    const int da = elevation + (ils ? 200 : 400);
    const auto minimum = [](int altitude, int height) { return QStringLiteral("%1 (%2)").arg(altitude).arg(height); };
    ChartStyle::table(painter, body.left(), profile.bottom() + 6, body.width(), {0.28, 0.18, 0.18, 0.18, 0.18},
                      {QStringLiteral("MINIMA"), QStringLiteral("CAT A"), QStringLiteral("CAT B"),
                       QStringLiteral("CAT C"), QStringLiteral("CAT D")},
                      {{ils ? QStringLiteral("ILS DA(H)") : QStringLiteral("LNAV MDA(H)"), minimum(da, da - elevation),
                        minimum(da, da - elevation), minimum(da, da - elevation), minimum(da, da - elevation)},
                       {QStringLiteral("CIRCLING MDA(H)"), minimum(elevation + 600, 600), minimum(elevation + 600, 600),
                        minimum(elevation + 700, 700), minimum(elevation + 800, 800)}},
                      12);
}

void ProcedureSheets::paintProfile(QPainter& painter, const QRectF& box, int fafAltitude) const {
    ChartStyle::mapFrame(painter, box);
    const int elevation = m_facts.elevationFeet();
    const QRectF area = box.adjusted(30, 14, -24, -16);
    // Distance runs right to left: 0 NM sits at the right edge of the area and 10 NM at its left,
    // so 5 NM falls halfway.
    const auto x = [&area](double nm) { return area.right() - nm / 10.0 * area.width(); };
    // Elevation sits at the bottom of the area and the FAF altitude plus 400 ft at the top. For
    // example, an elevation of 0 with a FAF at 1600 puts the FAF level 80% of the way up.
    const auto y = [&area, elevation, fafAltitude](double feet) {
        return area.bottom() - (feet - elevation) / double(fafAltitude + 400 - elevation) * area.height();
    };
    painter.save();
    painter.setPen(QPen(ChartStyle::Ink, 0.8));
    painter.drawLine(QPointF(area.left(), area.bottom()), QPointF(box.right() - 4, area.bottom()));
    painter.setPen(QPen(ChartStyle::Ink, 3, Qt::SolidLine, Qt::FlatCap));
    // The runway is a 3-point bar from the threshold out to the frame, raised 1.5 points so that
    // it rests on the ground line; the flat cap keeps its ends square.
    painter.drawLine(QPointF(x(0), area.bottom() - 1.5), QPointF(box.right() - 6, area.bottom() - 1.5));
    painter.setPen(QPen(ChartStyle::Ink, 1.3));
    // A level segment from 9 NM to the final fix at 5 NM, then the descent to 50 ft above the
    // elevation at the threshold.
    painter.drawLine(QPointF(x(9), y(fafAltitude)), QPointF(x(5), y(fafAltitude)));
    painter.drawLine(QPointF(x(5), y(fafAltitude)), QPointF(x(0), y(elevation + 50)));
    painter.setPen(QPen(QColor(130, 130, 130), 0.5, Qt::DotLine));
    for (int nm = 1; nm <= 9; ++nm) {
        painter.drawLine(QPointF(x(nm), area.top()), QPointF(x(nm), area.bottom()));
    }
    painter.restore();
    for (int nm = 0; nm <= 9; ++nm) {
        ChartStyle::text(painter, QRectF(x(nm) - 10, area.bottom() + 2, 20, 9), Qt::AlignCenter, QString::number(nm),
                         5.5, false);
    }
    ChartStyle::text(painter, QRectF(box.left() + 2, area.bottom() + 2, 30, 9), Qt::AlignLeft, QStringLiteral("NM THR"),
                     5.5, false);
    // The Maltese cross is placed 8 points above the path at the final fix.
    fafSymbol(painter, QPointF(x(5), y(fafAltitude) - 8));
    ChartStyle::text(painter, QRectF(x(9) - 4, y(fafAltitude) - 12, 60, 10), Qt::AlignLeft,
                     QStringLiteral("%1 FT").arg(fafAltitude), 6, true);
    ChartStyle::text(painter, QRectF(x(3.2) - 30, y((fafAltitude + elevation) / 2.0) - 14, 60, 10), Qt::AlignCenter,
                     QStringLiteral("GP 3.0\u00B0"), 6, true);
    ChartStyle::text(painter, QRectF(box.left() + 4, box.top() + 2, 120, 10), Qt::AlignLeft,
                     QStringLiteral("PROFILE (NOT TO SCALE)"), 5.5, true);
}
