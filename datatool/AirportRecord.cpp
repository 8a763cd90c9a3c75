/*
 * Turns one gathered airport into its airports.txt record: a header line, then one line per runway
 * end, every line joined by bars, ended by CR LF and passed through encode into Windows-1252
 * bytes. Free text goes through cleanText so that it cannot add a field or an item. The helpers in
 * the anonymous namespace format angles, compass bearings and metres for runwayLine and toBytes.
 * keepLongestRunways is meant to run before toBytes so that only the kept ends are written.
 */
#include "datatool/AirportRecord.h"

#include "airport/Cp1252.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Hemisphere letter, degrees of the given width, minutes rounded to the given decimals.
QString formatAngle(double degrees, char positive, char negative, int degreeWidth, int decimals) {
    // perMinute is 10 to the power of decimals: the number of rounding steps in one minute.
    long perMinute = 1;
    for (int i = 0; i < decimals; ++i) {
        perMinute *= 10;
    }
    // The angle is rounded once, to whole steps, and only then split into degrees and minutes, so
    // a carry reaches the degrees: with 1 decimal, 8.99999° is 5399.994 steps, rounded to 5400,
    // and prints "009 00.0" rather than "008 60.0".
    const long steps = std::lround(std::fabs(degrees) * 60 * double(perMinute));
    // A negative angle that rounds to zero steps takes the positive letter: -0.00001 gives "N00
    // 00.0", not "S00 00.0".
    return QStringLiteral("%1%2 %3.%4")
        .arg(QLatin1Char(degrees < 0 && steps > 0 ? negative : positive))
        .arg(steps / (60 * perMinute), degreeWidth, 10, QLatin1Char('0'))
        .arg(steps % (60 * perMinute) / perMinute, 2, 10, QLatin1Char('0'))
        .arg(steps % perMinute, decimals, 10, QLatin1Char('0'));
}

// Whole degrees 1 to 360, as on a compass.
QString formatBearing(double degrees) {
    // fmod keeps the sign, and zero or negative results move up by 360: 0 gives "360", -10 gives
    // "350", and 359.6 rounds to 360 and stays there.
    long whole = std::lround(std::fmod(degrees, 360.0));
    if (whole <= 0) {
        whole += 360;
    }
    return QStringLiteral("%1").arg(whole, 3, 10, QLatin1Char('0'));
}

QString metres(double value) {
    return QString::number(std::lround(value)) + QStringLiteral(" M");
}

QString runwayLine(const RunwayEnd& end) {
    const std::optional<Localizer>& loc = end.localizer;
    const QStringList fields = {
        AirportRecord::designator(end.number),
        AirportRecord::cleanText(end.surface),
        metres(end.length),
        metres(end.width),
        loc ? AirportRecord::formatFrequency(loc->frequency) : QString(),
        loc ? AirportRecord::formatCourse(*loc) : QString(),
        loc ? AirportRecord::cleanText(QString::fromLatin1(loc->ident)) : QString(),
        formatBearing(end.heading),
        AirportRecord::formatLongitude(end.longitude, AirportRecord::RunwayEndDecimals),
        AirportRecord::formatLatitude(end.latitude, AirportRecord::RunwayEndDecimals),
        end.displacedThreshold ? metres(*end.displacedThreshold) : QString(),
        loc ? AirportRecord::cleanText(QString::fromLatin1(loc->kind)) : QString(),
    };
    // Missing values are left as empty fields, so every runway line has twelve fields and eleven
    // bars.
    return fields.join(u'|');
}

} // namespace

// The early return leaves the ends untouched when they already fit.
int AirportRecord::keepLongestRunways(int max) {
    if (ends.size() <= max) {
        return 0;
    }
    // Runway numbers in order of first appearance in the file.
    QList<int> runways;
    for (const RunwayEnd& end : ends) {
        if (!runways.contains(end.runway)) {
            runways.append(end.runway);
        }
    }
    // The length of a runway is read from its first end; both ends of one runway carry the same
    // length.
    const auto lengthOf = [this](int runway) {
        return std::find_if(ends.cbegin(), ends.cend(), [runway](const RunwayEnd& e) { return e.runway == runway; })
            ->length;
    };
    // Longest first; stable_sort keeps runways of equal length in file order.
    std::stable_sort(runways.begin(), runways.end(), [&](int a, int b) { return lengthOf(a) > lengthOf(b); });
    QList<int> kept;
    qsizetype keptEnds = 0;
    for (const int runway : runways) {
        const auto count =
            std::count_if(ends.cbegin(), ends.cend(), [runway](const RunwayEnd& e) { return e.runway == runway; });
        // The loop stops at the first runway that does not fit, even when a shorter one after it
        // would: with max 3, runways of 2, 2 and 1 ends keep only the first, and 3 ends are
        // dropped.
        if (keptEnds + count > max) {
            break;
        }
        kept.append(runway);
        keptEnds += count;
    }
    const qsizetype before = ends.size();
    // removeIf keeps the remaining ends in their file order.
    ends.removeIf([&kept](const RunwayEnd& end) { return !kept.contains(end.runway); });
    return static_cast<int>(before - ends.size());
}

QByteArray AirportRecord::toBytes() const {
    const QStringList header = {
        QStringLiteral("A"),
        code,
        cleanText(name),
        longitude ? formatLongitude(*longitude, HeaderDecimals) : QString(),
        latitude ? formatLatitude(*latitude, HeaderDecimals) : QString(),
        QString::number(elevation) + QStringLiteral(" FT"),
        cleanText(country),
    };
    // The code goes into the header uncleaned; finishAirport writes only codes that pass
    // isLookupCode.
    QByteArray bytes = encode(header.join(u'|')) + "\r\n";
    for (const RunwayEnd& end : ends) {
        bytes += encode(runwayLine(end)) + "\r\n";
    }
    // The closing empty line ends the airport's record.
    return bytes + "\r\n";
}

QString AirportRecord::formatLongitude(double degrees, int decimals) {
    return formatAngle(degrees, 'E', 'W', 3, decimals);
}

QString AirportRecord::formatLatitude(double degrees, int decimals) {
    return formatAngle(degrees, 'N', 'S', 2, decimals);
}

// 10905 gives "109.05": the remainder is padded to two digits.
QString AirportRecord::formatFrequency(int tensOfKilohertz) {
    return QStringLiteral("%1.%2").arg(tensOfKilohertz / 100).arg(tensOfKilohertz % 100, 2, 10, QLatin1Char('0'));
}

QString AirportRecord::formatCourse(const Localizer& localizer) {
    // A negative magnetic course means it is unknown, so the true course is written, followed by
    // "T".
    if (localizer.magneticCourse >= 0) {
        return formatBearing(localizer.magneticCourse);
    }
    return formatBearing(localizer.trueCourse) + u'T';
}

QString AirportRecord::cleanText(const QString& text) {
    // NFC first, so a letter followed by a combining accent becomes one character that encode may
    // find a byte for.
    QString clean = text.normalized(QString::NormalizationForm_C);
    clean.removeIf([](QChar c) { return c == u'"' || c.category() == QChar::Other_Control; });
    // "Field,Main|Intl" reads "Field Main Intl".
    clean.replace(u',', u' ').replace(u'|', u' ');
    return clean.simplified();
}

QString AirportRecord::designator(const QByteArray& number) {
    QString text = cleanText(QString::fromLatin1(number)).remove(u' ').left(5);
    // An empty or all-blank number is written as "--", so that it is still 2 characters.
    if (text.isEmpty()) {
        text = QStringLiteral("--");
    }
    // A blank after a one-character number keeps the bar at character 3: "N |WATER|..."
    return text.size() == 1 ? text + u' ' : text;
}

QByteArray AirportRecord::encode(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    QByteArray one;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is one character and becomes one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
            bytes += '?';
        } else if (Cp1252::encode(QString(c), one)) {
            bytes += one;
        } else {
            bytes += '?';
        }
    }
    return bytes;
}

bool AirportRecord::isLookupCode(const QString& code) {
    // Only ASCII capitals and digits pass; lower case fails, so callers upper-case first.
    return code.size() == 4 && std::all_of(code.begin(), code.end(), [](QChar c) {
               return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
           });
}
