/*
 * Holds PositionText to its rules for reading and writing positions. One table lists texts it must
 * read, with the latitude and longitude each gives, south and west as negative. Another lists
 * texts it must refuse, each with an error message. Single coordinates are read as latitude or
 * longitude alone, and the exact decimal and degree-minute text it writes is fixed. Each row is
 * parsed on its own, so no row depends on another.
 */
#include "charts/geo/GeoPosition.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct Accepted {
    const char* text;
    double latitude;
    double longitude;
};

// Expected degrees to 1e-7 (a centimetre).
constexpr double Degrees = 1e-7;

// The forms mix hemisphere letters before or after the numbers, lower case, degree, ordinal and
// prime signs, a d for degrees, the Unicode minus, a comma between, outer blanks and a bare
// leading dot; for example N47 27.5 gives 47 + 27.5 / 60 = 47.4583333.
TEST(PositionText, ReadsTheUsualForms) {
    const Accepted rows[] = {
        {"N47 27.5 E008 33.0", 47.4583333, 8.55},
        {"47.4583 8.5500", 47.4583, 8.55},
        {"47\u00b027'30\"N 8\u00b033'00\"E", 47.4583333, 8.55},
        {"n47 27.5 e8 33", 47.4583333, 8.55},
        {"E008 33.0 N47 27.5", 47.4583333, 8.55},
        {"S33 56.8 W070 47.3", -33.9466667, -70.7883333},
        {"-33.9466667 -70.7883333", -33.9466667, -70.7883333},
        {"\u221233.5 +151.25", -33.5, 151.25},
        {"-33.95, 151.18", -33.95, 151.18},
        {"33\u00b056'48.5\"S 151\u00b010'48\"E", -33.9468056, 151.18},
        {"33 56 48.5 S, 151 10 48 E", -33.9468056, 151.18},
        {"N47\u00b027.5' E8\u00b033.0'", 47.4583333, 8.55},
        {"47.4583N 8.55E", 47.4583, 8.55},
        {"47\u00b0 27\u2032 30\u2033 N 8\u00b0 33\u2032 0\u2033 E", 47.4583333, 8.55},
        {"47\u00ba27'30''N 8\u00ba33'00''E", 47.4583333, 8.55},
        {"47d27'30.00\"N 8d33' 0.00\"E", 47.4583333, 8.55},
        {"47\u00b027.5' 8\u00b033'", 47.4583333, 8.55},
        {"  N89 59.9   W179 59.9  ", 89.9983333, -179.9983333},
        {"S 0 30.0 E 180", -0.5, 180},
        {"0 0", 0, 0},
        {"-90 -180", -90, -180},
        {".5 .25", 0.5, 0.25},
    };
    for (const Accepted& row : rows) {
        QString error;
        const std::optional<GeoPosition> position = PositionText::parse(QString::fromUtf8(row.text), &error);
        // The error text is printed only to explain a refusal that should not have happened.
        ASSERT_TRUE(position) << row.text << ": " << error.toStdString();
        EXPECT_NEAR(position->latitude, row.latitude, Degrees) << row.text;
        EXPECT_NEAR(position->longitude, row.longitude, Degrees) << row.text;
    }
}

// Refused: degrees out of range, minutes or seconds of 60, a hemisphere letter twice or on the
// wrong axis or on one coordinate only, signs beside letters, decimal commas, exponents, trailing
// tokens, too many parts and marks in the wrong order.
TEST(PositionText, RefusesWhatIsNoPosition) {
    const char* const rows[] = {
        "",
        "47.4583",
        "N47 27.5",
        "91 8",
        "47 181",
        "-90.5 8",
        "S90 00.1 E008 00.0",
        "N47 60.0 E008 33.0",
        "N47 27 60 E008 33 0",
        "N47 27.5 N008 33.0",
        "E047 27.5 W008 33.0",
        "N47 27.5 008 33.0",
        "S-33 56.8 W070 47.3",
        "N47 -27.5 E008 33.0",
        "47.5.1 8",
        "47,4583 8,5500",
        "47 27.5 30 N 8 E",
        "N47 27 30 10 E8",
        "N47' 27\u00b0 E8",
        "47.4583 8.55 x",
        "47.4583 8.55 1",
        "N47 27.5 E008 33.0 N47",
        "N E",
        "4e1 8",
        "1e400 8",
    };
    for (const char* text : rows) {
        QString error;
        const std::optional<GeoPosition> position = PositionText::parse(QString::fromUtf8(text), &error);
        EXPECT_FALSE(position) << text << " gave " << (position ? position->latitude : 0) << ", "
                               << (position ? position->longitude : 0);
        // Every refusal must come with a message, not just an empty result.
        EXPECT_FALSE(error.isEmpty()) << text;
    }
}

// Each call reads one coordinate only: a letter of the other axis, a second coordinate, an
// out-of-range value or empty text gives no value.
TEST(PositionText, ReadsOneCoordinateAsTheDataFileWritesIt) {
    struct Row {
        const char* text;
        bool latitude;
        std::optional<double> degrees;
    };
    const Row rows[] = {
        {"N47 27.5", true, 47.4583333},      {"S33 56.8", true, -33.9466667},    {"-12.5", true, -12.5},
        {"E008 33.0", false, 8.55},          {"W070 47.3", false, -70.7883333},  {"170.25", false, 170.25},
        {"47 27.5 n", true, 47.4583333},     {"E008 33.0", true, std::nullopt},  {"N47 27.5", false, std::nullopt},
        {"N91 00.0", true, std::nullopt},    {"W181 00.0", false, std::nullopt}, {"", true, std::nullopt},
        {"N47 27.5 E8", true, std::nullopt},
    };
    for (const Row& row : rows) {
        const QString text = QString::fromUtf8(row.text);
        const std::optional<double> degrees =
            row.latitude ? PositionText::parseLatitude(text) : PositionText::parseLongitude(text);
        // Presence is compared first, so the expected degrees are only read when both sides have a
        // value.
        ASSERT_EQ(degrees.has_value(), row.degrees.has_value()) << row.text;
        if (degrees) {
            EXPECT_NEAR(*degrees, *row.degrees, Degrees) << row.text;
        }
    }
}

// decimal writes seven places each; readable writes a hemisphere letter, zero-padded degrees and
// minutes to three places: -0.0999999 is 5.999994 minutes, written 06.000 under S00, and
// 179.9999999 rounds to E180 00.000, never to 60 minutes.
TEST(PositionText, WritesDecimalAndReadableForms) {
    EXPECT_EQ(PositionText::decimal({47.4583333333, 8.55}), QStringLiteral("47.4583333 8.5500000"));
    EXPECT_EQ(PositionText::decimal({-33.9466667, -70.7883333}), QStringLiteral("-33.9466667 -70.7883333"));
    EXPECT_EQ(PositionText::readable({47.4583333333, 8.55}), QStringLiteral("N47 27.500 E008 33.000"));
    EXPECT_EQ(PositionText::readable({-33.9466667, -70.7883333}), QStringLiteral("S33 56.800 W070 47.300"));
    EXPECT_EQ(PositionText::readable({-0.0999999, 179.9999999}), QStringLiteral("S00 06.000 E180 00.000"));
}

} // namespace
