/*
 * Builds an airport's runways from its record in the airports file. read() collects the record's
 * lines, from the line starting "A|code|" up to the first blank line. fromRecord() takes the
 * reference position from the header and one position per end line. fromEnds() then pairs
 * reciprocal ends into runways, and span() measures the widest distance between any two ends on a
 * plane centred at the reference.
 */
#include "charts/geo/AirportRunways.h"

#include "charts/geo/LocalProjection.h"

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <optional>

namespace {

struct Number {
    int heading = 0;
    QChar side;
};

// "09", "9", "27R", "16 " (a number with a blank after it).
std::optional<Number> runwayNumber(const QString& ident) {
    // Accepts 1 to 36 with an optional leading zero and an optional L, R or C; trimming and
    // upper-casing first make "09l " give heading 9, side L, while "0" and "37" fail.
    static const QRegularExpression pattern(QStringLiteral("^0?([1-9]|[1-2][0-9]|3[0-6])([LRC]?)$"));
    const QRegularExpressionMatch match = pattern.match(ident.trimmed().toUpper());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString side = match.captured(2);
    // No side letter gives a null QChar, which oppositeSide() returns unchanged, so "16" and "34"
    // pair as reciprocals.
    return Number{match.captured(1).toInt(), side.isEmpty() ? QChar() : side.at(0)};
}

QChar oppositeSide(QChar side) {
    if (side == u'L') {
        return u'R';
    }
    if (side == u'R') {
        return u'L';
    }
    return side;
}

bool reciprocal(const Number& a, const Number& b) {
    const int difference = std::abs(a.heading - b.heading);
    // For example, 07L and 25R: the headings differ by 18 and R is opposite L; 07L and 25L do not
    // pair.
    return difference == 18 && b.side == oppositeSide(a.side);
}

} // namespace

AirportRunways AirportRunways::fromEnds(QString code, GeoPosition reference, const std::vector<End>& ends) {
    AirportRunways airport{std::move(code), reference, {}};
    std::vector<bool> used(ends.size(), false);
    for (size_t i = 0; i < ends.size(); ++i) {
        const std::optional<Number> first = runwayNumber(ends[i].ident);
        // Stops once end i is paired, so each end joins at most one runway, with the first later
        // unused reciprocal; unparsable or unpaired ends are dropped.
        for (size_t j = i + 1; first && !used[i] && j < ends.size(); ++j) {
            const std::optional<Number> second = runwayNumber(ends[j].ident);
            if (!used[j] && second && reciprocal(*first, *second)) {
                used[i] = used[j] = true;
                airport.runways.push_back(Runway{{ends[i], ends[j]}});
            }
        }
    }
    return airport;
}

AirportRunways AirportRunways::fromRecord(const QStringList& lines) {
    const QStringList header = lines.value(0).split(u'|');
    // Header field 4 is the latitude and field 3 the longitude; a missing or unreadable one
    // becomes 0.
    const GeoPosition reference{PositionText::parseLatitude(header.value(4)).value_or(0),
                                PositionText::parseLongitude(header.value(3)).value_or(0)};
    std::vector<End> ends;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u'|');
        // Fields 9/8 are preferred; if either fails, both come from 6/7, and an end with neither
        // is dropped.
        std::optional<double> latitude = PositionText::parseLatitude(fields.value(9));
        std::optional<double> longitude = PositionText::parseLongitude(fields.value(8));
        if (!latitude || !longitude) {
            latitude = PositionText::parseLatitude(fields.value(6));
            longitude = PositionText::parseLongitude(fields.value(7));
        }
        if (latitude && longitude) {
            ends.push_back({fields[0].trimmed(), {*latitude, *longitude}});
        }
    }
    return fromEnds(header.value(1), reference, ends);
}

double AirportRunways::span() const {
    const LocalProjection plane(LocalProjection::Kind::Stereographic, reference);
    double span = 0;
    for (const Runway& a : runways) {
        for (const Runway& b : runways) {
            for (const End& p : a.ends) {
                for (const End& q : b.ends) {
                    // Every pair is compared, including a runway's own two ends, so a single
                    // runway gives its length and no runways give 0.
                    const QPointF d = plane.toPlane(p.position) - plane.toPlane(q.position);
                    span = std::max(span, std::hypot(d.x(), d.y()));
                }
            }
        }
    }
    return span;
}

std::optional<AirportRunways> AirportRunways::read(const QString& airportsFile, const QString& code) {
    QFile file(airportsFile);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QString header = QStringLiteral("A|") + code + u'|';
    QStringList record;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        // Before the record starts, only the header prefix is matched; afterwards every non-empty
        // line is taken and the first empty line ends the record.
        if (record.isEmpty() ? line.startsWith(header) : !line.isEmpty()) {
            record << line;
        } else if (!record.isEmpty()) {
            break;
        }
    }
    // Empty when the file cannot be opened or no header line matches the code.
    return record.isEmpty() ? std::nullopt : std::optional(fromRecord(record));
}
