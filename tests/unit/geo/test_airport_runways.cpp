// The runways of an airport's record, what a page without a georeference is placed by.
#include "charts/geo/AirportRunways.h"

#include <gtest/gtest.h>

namespace {

TEST(AirportRunways, PairsTheEndsOfARecordByTheirNumbers) {
    const AirportRunways airport = AirportRunways::fromRecord(
        {QStringLiteral("A|XAAA|Alpha Field|E008 32.7|N47 27.2|1416 FT|XA"),
         QStringLiteral("16L|CONCRETE|4027 M|60 M|110.30|146T|IXA|146|E008 31.800|N47 28.200|0 M|ILS-cat-I"),
         QStringLiteral("09 |ASPHALT|1200 M|30 M|||||E008 31.000|N47 27.000|0 M|"),
         QStringLiteral("H1|GRASS|20 M|20 M|||||E008 32.000|N47 27.500|0 M|"),
         QStringLiteral("34R|CONCRETE|4027 M|60 M|||||E008 33.600|N47 26.400|120 M|ILS-cat-II"),
         QStringLiteral("27|ASPHALT|1200 M|30 M|||||E008 32.000|N47 27.000|0 M|"),
         // A one-way strip, and an end whose position does not read.
         QStringLiteral("05|GRASS|600 M|20 M|||||E008 30.000|N47 26.000|0 M|"),
         QStringLiteral("23|GRASS|600 M|20 M|||||E008 3x|N47 26.5|0 M|")});
    EXPECT_EQ(airport.code, QStringLiteral("XAAA"));
    EXPECT_NEAR(airport.reference.latitude, 47.453333333333333, 1e-9);
    EXPECT_NEAR(airport.reference.longitude, 8.545, 1e-9);
    ASSERT_EQ(airport.runways.size(), 2u);
    EXPECT_EQ(airport.runways[0].ends[0].ident, QStringLiteral("16L"));
    EXPECT_EQ(airport.runways[0].ends[1].ident, QStringLiteral("34R"));
    EXPECT_NEAR(airport.runways[0].ends[1].position.latitude, 47.44, 1e-9);
    EXPECT_NEAR(airport.runways[0].ends[1].position.longitude, 8.56, 1e-9);
    EXPECT_EQ(airport.runways[1].ends[0].ident, QStringLiteral("09"));
    EXPECT_EQ(airport.runways[1].ends[1].ident, QStringLiteral("27"));
    // From one end of 16L/34R to the other: 1.8' of latitude and 1.8' of longitude, 4030 m on the
    // ellipsoid there.
    EXPECT_NEAR(airport.span(), 4030, 2);
}

TEST(AirportRunways, ReadsTheSamplesLayoutOfRunwayLinesToo) {
    // Latitude and longitude of the threshold in fields 6 and 7, to a hundredth of a minute.
    const AirportRunways airport = AirportRunways::fromRecord(
        {QStringLiteral("A|XBBB|Bravo Field|E012 14.3|N41 48.0|15 FT|XB"),
         QStringLiteral("07|ASPHALT|3300 M|60 M|||N41 48.96|E012 12.99|15 FT|PAPI||"),
         QStringLiteral("25|ASPHALT|3300 M|60 M|109.70|254|N41 49.56|E012 15.24|15 FT|HIALS CAT I PAPI|IRO|")});
    ASSERT_EQ(airport.runways.size(), 1u);
    EXPECT_EQ(airport.runways[0].ends[0].ident, QStringLiteral("07"));
    EXPECT_NEAR(airport.runways[0].ends[0].position.latitude, 41.816, 1e-9);
    EXPECT_NEAR(airport.runways[0].ends[0].position.longitude, 12.2165, 1e-9);
    EXPECT_NEAR(airport.runways[0].ends[1].position.latitude, 41.826, 1e-9);
    EXPECT_NEAR(airport.runways[0].ends[1].position.longitude, 12.254, 1e-9);
}

} // namespace
