/*
 * Turns a printed graticule label into signed degrees. parse matches the whole trimmed text
 * against one pattern, checks which optional parts were present, and sums degrees, minutes and
 * seconds. It then hands any hemisphere letter to withHemisphere, which sets the axis, checks the
 * range for that axis and negates south and west. Without a letter the axis stays Unknown and the
 * degrees stay positive, up to 180.
 */
#include "charts/geo/placement/GraticuleLabel.h"

#include <QRegularExpression>

namespace {

constexpr double MinutesPerDegree = 60;
constexpr double SecondsPerDegree = 3600;

} // namespace

std::optional<GraticuleLabel> GraticuleLabel::parse(const QString& text) {
    // Degrees, then minutes after a degree sign, a blank or both, seconds after a minute mark.
    static const QRegularExpression pattern(
        QStringLiteral("^([NSEW])?\\s*(\\d{1,3})(?:\\s*([°º˚])\\s*|\\s+)"
                       "(?:(\\d{1,2}(?:\\.\\d+)?)\\s*(['’′])?\\s*(?:(\\d{1,2}(?:\\.\\d+)?)\\s*(?:\"|”|″|''|’’|′′))?)?"
                       "\\s*([NSEW])?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    const QString before = match.captured(1).toUpper();
    const QString after = match.captured(7).toUpper();
    // Groups: 1 leading letter, 2 degrees, 3 degree sign, 4 minutes, 5 minute mark, 6 seconds, 7
    // trailing letter.
    const bool degreeSign = match.hasCaptured(3);
    const bool minutes = match.hasCaptured(4);
    const bool minuteMark = match.hasCaptured(5);
    // One hemisphere letter at most; a number with neither a degree sign nor a minute mark is only
    // a label with its letter ("N41 48"); whole degrees need the sign.
    if ((!before.isEmpty() && !after.isEmpty()) || (!minutes && !degreeSign) ||
        (!degreeSign && !minuteMark && before.isEmpty() && after.isEmpty())) {
        return std::nullopt;
    }
    const double degrees = match.captured(2).toDouble();
    const double minute = minutes ? match.captured(4).toDouble() : 0;
    const double second = match.hasCaptured(6) ? match.captured(6).toDouble() : 0;
    // The pattern allows minutes and seconds up to 99, so "42°75'N" is refused here.
    if (minute >= MinutesPerDegree || second >= MinutesPerDegree) {
        return std::nullopt;
    }
    GraticuleLabel label;
    // 37°38'30" gives 37 + 38/60 + 30/3600 = 37.6417.
    label.degrees = degrees + minute / MinutesPerDegree + second / SecondsPerDegree;
    const QString hemisphere = before + after;
    if (hemisphere.isEmpty()) {
        // Without a letter only the longitude limit applies: 120°30' stays a label of unknown
        // axis, while 200° is refused.
        return label.degrees <= 180 ? std::optional(label) : std::nullopt;
    }
    return label.withHemisphere(hemisphere.at(0));
}

std::optional<GraticuleLabel> GraticuleLabel::withHemisphere(QChar letter) const {
    GraticuleLabel label = *this;
    // Letters other than N, S, E or W, in either case, give nothing; the range is checked before
    // negating, so 91° with N or S is refused.
    switch (letter.toUpper().unicode()) {
    case u'N':
    case u'S':
        label.axis = Axis::Latitude;
        break;
    case u'E':
    case u'W':
        label.axis = Axis::Longitude;
        break;
    default:
        return std::nullopt;
    }
    if (label.degrees > (label.axis == Axis::Latitude ? 90 : 180)) {
        return std::nullopt;
    }
    if (letter.toUpper() == u'S' || letter.toUpper() == u'W') {
        label.degrees = -label.degrees;
    }
    return label;
}
