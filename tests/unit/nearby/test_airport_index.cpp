/*
 * Tests AirportIndex, which reads airport headers from a text file into a list of places. It
 * answers nearest-airport and by-code queries with great-circle distance in nautical miles and
 * initial true bearing. Most tests share one index read once from the fixture file, while the
 * others build small files in memory through StringSource. Results refer to a place by its index
 * in places(), which follows file order, and nearest() returns them nearest first. The random and
 * tie tests check nearest() against nearestByScan() on the same data.
 */
#include "airport/nearby/AirportIndex.h"
#include "tests/support/StringSource.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// tests/data/nearby/airports.txt: four airports around Zurich, five on both sides of the
// antimeridian near Fiji and Tonga, five in the far north up to half a degree from the pole, and
// headers the index passes over (a second LSZH, minutes of 61, no latitude, a three-letter code,
// a signed degree).
const AirportIndex& fixture() {
    // The function-local static is built on first use and shared by every test in this file, so
    // the file is read once per run.
    static const AirportIndex index = *AirportIndex::readFile(NEARBY_DATA "/airports.txt");
    return index;
}

struct Expected {
    const char* code;
    double distanceNm;
    double bearingDeg;
};

struct NearestRow {
    const char* name;
    double latitude;
    double longitude;
    std::vector<Expected> nearest;
};

// Lets gtest print a row by its name alone instead of its raw bytes when a case fails.
void PrintTo(const NearestRow& row, std::ostream* os) {
    *os << row.name;
}

class Nearest : public testing::TestWithParam<NearestRow> {};

// From 179.9 east, XDAT lies at a bearing near 90, and from 179 west near 270. These expectations
// hold only if distances and bearings are taken across the antimeridian, not by raw longitude
// difference.
TEST_P(Nearest, CodesDistancesBearings) {
    const NearestRow& row = GetParam();
    // The length of the row's list sets how many airports are asked for.
    const std::vector<AirportDistance> found = fixture().nearest(row.latitude, row.longitude, row.nearest.size());
    ASSERT_EQ(found.size(), row.nearest.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        // place is an index into places(), so the code is read from there.
        EXPECT_EQ(fixture().places()[found[i].place].code, row.nearest[i].code) << i;
        EXPECT_NEAR(found[i].distanceNm, row.nearest[i].distanceNm, 0.01) << i;
        EXPECT_NEAR(found[i].bearingDeg, row.nearest[i].bearingDeg, 0.01) << i;
    }
}

// Distances in NM on a sphere of 6371.0088 km, initial true bearings.
INSTANTIATE_TEST_SUITE_P(
    Positions, Nearest,
    testing::Values(
        NearestRow{"NorthWestOfZurich",
                   47.5,
                   8.5,
                   {{"LSZH", 3.22, 140.94}, {"LFSB", 39.75, 278.17}, {"EDNY", 42.69, 75.67}, {"LSZB", 53.94, 229.60}}},
        NearestRow{"WestOfTheAntimeridian",
                   -18.0,
                   179.9,
                   {{"XDAT", 6.66, 90.02}, {"NFNA", 76.65, 267.85}, {"NFFN", 141.15, 275.60}, {"NFTV", 295.29, 97.63}}},
        NearestRow{
            "EastOfTheAntimeridian",
            -18.0,
            -179.0,
            {{"XDAT", 56.15, 269.85}, {"NFNA", 139.43, 268.55}, {"NFFN", 203.76, 273.59}, {"NFTV", 233.15, 99.30}}},
        NearestRow{
            "OneDegreeFromThePole",
            89.0,
            0.0,
            {{"XPOL", 83.99, 345.36}, {"CYLT", 424.60, 249.43}, {"ENAS", 606.12, 166.97}, {"ENSB", 648.01, 163.14}}},
        NearestRow{
            "FarFromAll",
            0.0,
            0.0,
            {{"LSZB", 2844.12, 6.96}, {"LFSB", 2884.32, 6.82}, {"LSZH", 2884.35, 7.77}, {"EDNY", 2905.15, 8.57}}}),
    [](const testing::TestParamInfo<NearestRow>& row) { return row.param.name; });

// Fourteen places in file order are expected. None of the headers the fixture comment lists as
// passed over appear, and the second LSZH adds no entry.
TEST(AirportIndex, ReadsOnlyWellFormedHeadersFirstCodeWins) {
    std::vector<std::string> codes;
    for (const AirportPlace& place : fixture().places()) {
        codes.push_back(place.code);
    }
    EXPECT_EQ(codes, (std::vector<std::string>{"LSZH", "LSZB", "LFSB", "EDNY", "NFFN", "NFNA", "XDAT", "NFTF", "NFTV",
                                               "CYLT", "ENAS", "ENSB", "BGTL", "XPOL"}));
    const AirportPlace& zurich = fixture().places()[0];
    EXPECT_EQ(zurich.name, "Z\xdcRICH");
    // North is positive: 27.5 minutes is 27.5 / 60 = 0.4583 degrees.
    EXPECT_DOUBLE_EQ(zurich.latitude, 47.0 + 27.5 / 60);
    // E008 33.0 gives 8 + 33 / 60 = 8.55.
    EXPECT_DOUBLE_EQ(zurich.longitude, 8.55);
    // Three decimals of minutes.
    EXPECT_DOUBLE_EQ(fixture().places()[3].latitude, 47.0 + 40.283 / 60);
    // West gives a negative longitude: W179 59.0 is -(179 + 59 / 60) = -179.9833.
    EXPECT_DOUBLE_EQ(fixture().places()[6].longitude, -(179.0 + 59.0 / 60));
}

TEST(AirportIndex, AskingForMoreThanThereAreGivesAll) {
    // Asking for more than the 14 places returns all of them. The second call asks from the south
    // pole on the antimeridian.
    EXPECT_EQ(fixture().nearest(47.5, 8.5, 100).size(), 14u);
    EXPECT_EQ(fixture().nearest(-90, 180, 14).size(), 14u);
}

TEST(AirportIndex, DistanceAndBearingByCode) {
    // to() measures from the given position to the one airport named by its code.
    const std::optional<AirportDistance> tonga = fixture().to("NFTF", -18.0, 179.9);
    ASSERT_TRUE(tonga);
    EXPECT_EQ(fixture().places()[tonga->place].code, "NFTF");
    EXPECT_NEAR(tonga->distanceNm, 340.98, 0.01);
    EXPECT_NEAR(tonga->bearingDeg, 125.61, 0.01);
    // The first LSZH of the file, not the later one.
    const std::optional<AirportDistance> zurich = fixture().to("LSZH", 47.5, 8.5);
    ASSERT_TRUE(zurich);
    EXPECT_NEAR(zurich->distanceNm, 3.22, 0.01);
    // An unknown code, a three-letter code and a prefix of LSZH all give no result.
    EXPECT_FALSE(fixture().to("XBAD", 47.5, 8.5));
    EXPECT_FALSE(fixture().to("ABC", 47.5, 8.5));
    EXPECT_FALSE(fixture().to("LSZ", 47.5, 8.5));
}

// readAngle takes the positive and the negative hemisphere letter and the largest allowed number
// of degrees.
TEST(AirportIndex, AnglesAsTheFileWritesThem) {
    const struct {
        const char* text;
        std::optional<double> degrees;
    } rows[] = {
        {"E008 33.0", 8.55},
        {"W179 59.0", -(179 + 59.0 / 60)},
        {"N47 27.5", std::nullopt},
        {"E000 00.0", 0.0},
        {"E180 00.0", 180.0},
        {"E180 00.1", std::nullopt},
        {"E8 33", 8.55},
        {" E008  33.0 ", 8.55},
        {"E0008 33.0", std::nullopt},
        {"E008 60.0", std::nullopt},
        {"E008 -1.0", std::nullopt},
        {"E008", std::nullopt},
        {"E008 33,0", std::nullopt},
        {"E008 nan", std::nullopt},
        {"E-08 33.0", std::nullopt},
        {"e008 33.0", std::nullopt},
    };
    // The rows show the format rules. Blanks around and between the parts are allowed, and the
    // degrees take one to three digits, unsigned. The minutes must be a number from 0 to below 60,
    // with no decimal comma and no nan. The letter must be one of the two given, in upper case.
    // E180 00.0 passes, and anything beyond it fails.
    for (const auto& row : rows) {
        const std::optional<double> degrees = AirportIndex::readAngle(row.text, 'E', 'W', 180);
        ASSERT_EQ(degrees.has_value(), row.degrees.has_value()) << row.text;
        if (degrees) {
            EXPECT_DOUBLE_EQ(*degrees, *row.degrees) << row.text;
        }
    }
    // The negative letter negates the value. With a limit of 90, S90 00.0 passes and N90 00.5
    // fails.
    EXPECT_EQ(AirportIndex::readAngle("S90 00.0", 'N', 'S', 90), -90.0);
    EXPECT_FALSE(AirportIndex::readAngle("N90 00.5", 'N', 'S', 90));
}

// Writes an angle as the file does: the hemisphere letter, degrees zero-padded to width, a blank,
// and minutes with three decimals. For 8.55 with width 3, minutes = 513, giving 8 whole degrees
// and E008 33.000.
std::string angle(double value, char positive, char negative, int width) {
    const double minutes = std::abs(value) * 60;
    char text[32];
    std::snprintf(text, sizeof text, "%c%0*d %06.3f", value >= 0 ? positive : negative, width,
                  static_cast<int>(minutes / 60), minutes - 60 * static_cast<int>(minutes / 60));
    return text;
}

// The cells' early stops must never lose an airport: on 3,000 airports clustered like real ones
// and spread to the poles and over the antimeridian, the index finds what reading all of them finds.
TEST(AirportIndex, SameAsReadingEveryAirport) {
    // A fixed seed gives the same airports and query points on every run.
    std::mt19937 random(21);
    std::uniform_real_distribution<double> anyLatitude(-90, 90);
    std::uniform_real_distribution<double> anyLongitude(-180, 180);
    std::normal_distribution<double> cluster(0, 1.5);
    std::string file;
    for (int i = 0; i < 3000; ++i) {
        double latitude = anyLatitude(random);
        double longitude = anyLongitude(random);
        // Every second airport is clustered around 47 N, 179 E. remainder folds the longitude into
        // -180 to 180, so 179 + 2 = 181 becomes -179 and the cluster straddles the antimeridian.
        if (i % 2 == 0) {
            latitude = std::clamp(47 + cluster(random), -90.0, 90.0);
            longitude = std::remainder(179 + cluster(random) * 3, 360.0);
        }
        char code[5];
        // %04d gives four-character codes 0000 to 2999, all distinct.
        std::snprintf(code, sizeof code, "%04d", i);
        // Each header is followed by a blank line, which ends its record.
        file += std::string("A|") + code + "|X|" + angle(longitude, 'E', 'W', 3) + '|' + angle(latitude, 'N', 'S', 2) +
                "|0 FT|XX\r\n\r\n";
    }
    StringSource source(file);
    const std::optional<AirportIndex> index = AirportIndex::read(source);
    ASSERT_TRUE(index);
    ASSERT_EQ(index->places().size(), 3000u);
    // Every fourth query point comes from the cluster, and the rest from anywhere on the globe.
    for (int i = 0; i < 400; ++i) {
        const double latitude = i % 4 == 0 ? 47 + cluster(random) : anyLatitude(random);
        const double longitude = i % 4 == 0 ? std::remainder(179 + cluster(random), 360.0) : anyLongitude(random);
        const std::vector<AirportDistance> indexed = index->nearest(latitude, longitude, 10);
        const std::vector<AirportDistance> scanned = index->nearestByScan(latitude, longitude, 10);
        ASSERT_EQ(indexed.size(), 10u);
        ASSERT_EQ(indexed.size(), scanned.size());
        for (std::size_t k = 0; k < indexed.size(); ++k) {
            // Places must agree rank by rank, so equal distances must be ordered alike by both
            // searches.
            ASSERT_EQ(indexed[k].place, scanned[k].place) << latitude << ' ' << longitude << " #" << k;
        }
    }
}

TEST(AirportIndex, TiesGoByTheFileWhereverTheLongitudeIsCounted) {
    // Two airports a degree apart on one parallel, asked from the point opposite their midpoint,
    // its longitude counted past 180: as far from each, so the file's order decides.
    std::string file = "A|NFFN|X|E178 26.6|S13 45.3|59 FT|XX\r\n\r\nA|XPOL|X|E177 26.6|S13 45.3|59 FT|XX\r\n\r\n";
    StringSource source(file);
    const std::optional<AirportIndex> index = AirportIndex::read(source);
    ASSERT_TRUE(index);
    // 357.943333 and -2.056667 are the same meridian counted 360 degrees apart. The midpoint of
    // E178 26.6 and E177 26.6 is 177.9433, and its opposite is 177.9433 - 180 = -2.0567, at 13 +
    // 45.3 / 60 = 13.755 north.
    for (const double longitude : {357.943333, -2.056667}) {
        const std::vector<AirportDistance> indexed = index->nearest(13.755, longitude, 2);
        const std::vector<AirportDistance> scanned = index->nearestByScan(13.755, longitude, 2);
        ASSERT_EQ(indexed.size(), 2u);
        ASSERT_EQ(scanned.size(), 2u);
        // Place 0, NFFN, comes first in the file, so it must come first in both searches.
        EXPECT_EQ(indexed[0].place, 0u) << longitude;
        EXPECT_EQ(scanned[0].place, 0u) << longitude;
        EXPECT_NEAR(indexed[0].distanceNm, 10778.14, 0.01);
        EXPECT_NEAR(indexed[1].distanceNm, 10778.14, 0.01);
    }
}

TEST(AirportIndex, MissingFile) {
    // readFile gives no index for a path that does not exist.
    EXPECT_FALSE(AirportIndex::readFile(NEARBY_DATA "/no-such-file.txt"));
}

} // namespace
