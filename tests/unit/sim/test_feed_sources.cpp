#include "sim/FeedSource.h"

#include <gtest/gtest.h>

namespace {

// Lines from one simulator share its address and the name it writes; the name shown says where
// they come from.
TEST(FeedSources, XgpsSourcesByAddressAndName) {
    const struct {
        const char* address;
        const char* name;
        FeedSource source;
    } rows[] = {
        {"127.0.0.1", "FlightGear", {"text 127.0.0.1 FlightGear", "FlightGear (XGPS from 127.0.0.1)"}},
        {"10.0.0.3", "", {"text 10.0.0.3 ", "XGPS (XGPS from 10.0.0.3)"}},
        {"fe80::1", "X-Plane 12", {"text fe80::1 X-Plane 12", "X-Plane 12 (XGPS from fe80::1)"}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(FeedSources::xgps(row.address, row.name), row.source) << row.address << ' ' << row.name;
    }
    EXPECT_NE(FeedSources::xgps("10.0.0.3", "FlightGear").key, FeedSources::xgps("10.0.0.4", "FlightGear").key);
    EXPECT_NE(FeedSources::xgps("10.0.0.3", "a").key, FeedSources::xplane("10.0.0.3", 49000, "a").key);
}

// An XGPS line carries no heading and does not say whether the aircraft is on the ground: both stay
// unknown, so that the heading of the XATT lines is kept.
TEST(FeedSources, AnXgpsFixLeavesHeadingAndGroundUnknown) {
    SimPackets::GpsFix line;
    line.name = "FlightGear";
    line.longitude = 12.238889;
    line.latitude = 41.800278;
    line.altitudeFt = 15;
    line.trackDeg = 163;
    line.groundSpeedKt = 140;
    const AircraftFix fix = FeedSources::fixOf(line);
    EXPECT_EQ(fix.latitude, 41.800278);
    EXPECT_EQ(fix.longitude, 12.238889);
    EXPECT_EQ(fix.altitudeFt, 15);
    EXPECT_EQ(fix.trackDeg, std::optional<double>(163));
    EXPECT_EQ(fix.groundSpeedKt, 140);
    EXPECT_FALSE(fix.headingDeg);
    EXPECT_FALSE(fix.onGround);
}

} // namespace
