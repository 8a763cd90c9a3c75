#pragma once

#include <QString>

#include <optional>

// A position on the earth in degrees: latitude north positive, longitude east positive.
struct GeoPosition {
    double latitude = 0;
    double longitude = 0;
};

// Reading positions as a user types them, with no regard to the locale: "N47 27.5 E008 33.0",
// "47.4583 8.5500", "47°27'30"N 8°33'00"E", "-33.95, 151.18", "47.4583N 8.55E" and the like.
// Hemisphere letters in either case, before or after their numbers; degrees, degrees and minutes,
// or degrees, minutes and seconds, the last of them with decimals. Without letters the latitude
// comes first and a sign gives the hemisphere.
namespace PositionText {

// The position, or nothing with error set to why not.
std::optional<GeoPosition> parse(const QString& text, QString* error = nullptr);
// One coordinate alone, as airports.txt writes them ("N47 27.5", "E008 33.0"), or signed degrees.
std::optional<double> parseLatitude(const QString& text, QString* error = nullptr);
std::optional<double> parseLongitude(const QString& text, QString* error = nullptr);

// Degrees with seven decimals (about a centimetre), latitude first: "47.4583333 8.5500000", which
// parse reads back.
QString decimal(const GeoPosition& position);
// Hemisphere letters, degrees and minutes to a thousandth: "N47 27.500 E008 33.000".
QString readable(const GeoPosition& position);

} // namespace PositionText
