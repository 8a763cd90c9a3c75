/*
 * Builds AirportFacts from the filled data slots and parses the facts' texts: angles in degrees
 * and decimal minutes, lengths with an M or FT unit, and positions turned into metres from the
 * reference point.
 */
#include "AirportFacts.h"

#include "airport/SlotPanel.h"

#include <QRegularExpression>
#include <QtMath>

namespace {

constexpr double MetresPerFoot = 0.3048;
// One minute of latitude counted as one nautical mile.
constexpr double MetresPerMinute = 1852.0;

// A number and its unit, "3700 M"; the unit is upper case or empty.
std::pair<double, QString> measure(const QString& text) {
    // A leading number, then any letters; text after that is ignored. No match gives zero and an
    // empty unit, so "12000 FT" gives (12000, FT) and "abc" gives (0, empty).
    static const QRegularExpression pattern(QStringLiteral("^\\s*(-?\\d+(?:\\.\\d+)?)\\s*([A-Za-z]*)"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return {0.0, {}};
    }
    return {match.captured(1).toDouble(), match.captured(2).toUpper()};
}

} // namespace

double RunwayEndFacts::heading() const {
    // Only the first two characters count: "09L" gives 90 and "27" gives 270. A non-numeric start
    // gives 0.
    return number.left(2).toInt() * 10.0;
}

AirportFacts AirportFacts::fromSlots(const SlotPanel& panel) {
    AirportFacts facts;
    facts.code = panel.text(0);
    facts.name = panel.text(Slots::Name);
    facts.longitude = panel.text(Slots::Longitude);
    facts.latitude = panel.text(Slots::Latitude);
    facts.height = panel.text(Slots::Height);
    facts.country = panel.text(5);
    for (int row = 0; row < Slots::MaxRunways; ++row) {
        const auto field = [&panel, row](int f) { return panel.text(Slots::runwaySlot(row, f)); };
        // Reading stops at the first row with an empty first field, so later rows are never read.
        if (field(0).isEmpty()) {
            break;
        }
        // The field order must match the member order of RunwayEndFacts.
        facts.runways.append({field(0), field(1), field(2), field(3), field(4), field(5), field(6), field(7), field(8),
                              field(9), field(10), field(11)});
    }
    return facts;
}

std::optional<QPointF> AirportFacts::localPosition(const QString& latitudeText, const QString& longitudeText) const {
    const auto lat = degrees(latitudeText);
    const auto lon = degrees(longitudeText);
    const auto refLat = degrees(latitude);
    const auto refLon = degrees(longitude);
    if (!lat || !lon || !refLat || !refLon) {
        return std::nullopt;
    }
    // A flat approximation: degrees times 60 times 1852, so 0.01 degrees north is 1111.2 m. East
    // is shrunk by the cosine of the reference latitude.
    const double north = (*lat - *refLat) * 60.0 * MetresPerMinute;
    const double east = (*lon - *refLon) * 60.0 * MetresPerMinute * qCos(qDegreesToRadians(*refLat));
    return QPointF(east, north);
}

std::optional<double> AirportFacts::degrees(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^\\s*([NSEW])\\s*(\\d+)\\s+(\\d+(?:\\.\\d+)?)\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // "E008 33.05" gives 8 + 33.05 / 60 = 8.5508.
    const double value = match.captured(2).toDouble() + match.captured(3).toDouble() / 60.0;
    const QChar hemisphere = match.captured(1).at(0);
    return (hemisphere == u'S' || hemisphere == u'W') ? -value : value;
}

double AirportFacts::metres(const QString& text) {
    const auto [value, unit] = measure(text);
    // Any unit other than FT, including none, is taken as metres.
    return unit == u"FT" ? value * MetresPerFoot : value;
}

int AirportFacts::feet(const QString& text) {
    const auto [value, unit] = measure(text);
    // Any unit other than M is taken as feet, and the result is rounded to a whole foot.
    return qRound(unit == u"M" ? value / MetresPerFoot : value);
}
