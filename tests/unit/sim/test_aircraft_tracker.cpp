/*
 * Tests AircraftTracker without any network or real clock. Each test builds its own tracker, feeds
 * positions, headings and refusals by hand, and passes explicit time points offset from a fixed
 * Start. The tests check which source holds the aircraft and when the state turns stale. They also
 * check how ignored input is counted by reason.
 */
#include "sim/AircraftTracker.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = AircraftTracker::Clock;
using Ignored = AircraftTracker::Ignored;

// A default-constructed time point; only the offsets added to it matter.
const Clock::time_point Start{};
// The first string is the source's key; the second is what state()->source reports.
const FeedSource XPlane{"xplane 10.0.0.2:49000", "X-Plane on simpc (10.0.0.2)"};
const FeedSource FlightGear{"text 10.0.0.3 FlightGear", "FlightGear (XGPS from 10.0.0.3)"};

// Only latitude and longitude are set; every other field keeps AircraftFix's defaults.
AircraftFix at(double latitude, double longitude) {
    AircraftFix update;
    update.latitude = latitude;
    update.longitude = longitude;
    return update;
}

// Two simulators at once: the one heard first keeps the aircraft until it falls silent for the
// stale time; only then does the other take it.
TEST(AircraftTracker, FirstSourceHoldsUntilStale) {
    AircraftTracker tracker;
    ASSERT_TRUE(tracker.applyPosition(XPlane, at(47.45, 8.55), Start));
    EXPECT_FALSE(tracker.applyPosition(FlightGear, at(41.80, 12.24), Start + 1s));
    EXPECT_TRUE(tracker.applyPosition(XPlane, at(47.46, 8.56), Start + 2s));
    // X-Plane was last heard at 2s, exactly five seconds earlier, so it still holds. This is
    // FlightGear's second refusal, hence the count of 2.
    EXPECT_FALSE(tracker.applyPosition(FlightGear, at(41.80, 12.24), Start + 7s));
    EXPECT_DOUBLE_EQ(tracker.state()->latitude, 47.46);
    EXPECT_EQ(tracker.state()->source, "X-Plane on simpc (10.0.0.2)");
    EXPECT_EQ(tracker.ignored(Ignored::OtherSource), 2u);

    // One millisecond past the stale time, X-Plane no longer holds and FlightGear takes the
    // aircraft.
    EXPECT_TRUE(tracker.applyPosition(FlightGear, at(41.80, 12.24), Start + 7s + 1ms));
    EXPECT_DOUBLE_EQ(tracker.state()->latitude, 41.80);
    EXPECT_DOUBLE_EQ(tracker.state()->longitude, 12.24);
    EXPECT_EQ(tracker.state()->source, "FlightGear (XGPS from 10.0.0.3)");
    // The roles are now swapped: X-Plane is the other source, only 1ms after its loss.
    EXPECT_FALSE(tracker.applyPosition(XPlane, at(47.45, 8.55), Start + 8s));
}

TEST(AircraftTracker, StaleAfterFiveSecondsWithoutPosition) {
    AircraftTracker tracker;
    EXPECT_TRUE(tracker.isStale(Start));
    EXPECT_FALSE(tracker.state());
    tracker.applyPosition(XPlane, at(47.45, 8.55), Start);
    EXPECT_FALSE(tracker.isStale(Start + 5s));
    // The stale boundary is inclusive: exactly five seconds is still fresh, and one millisecond
    // more is stale.
    EXPECT_TRUE(tracker.isStale(Start + 5s + 1ms));
    // A heading says nothing about where the aircraft is: it does not make the state fresh.
    tracker.applyHeading(XPlane, 90);
    EXPECT_TRUE(tracker.isStale(Start + 5s + 1ms));
    EXPECT_DOUBLE_EQ(tracker.state()->latitude, 47.45);
}

TEST(AircraftTracker, HeadingOnlyFromTheHolder) {
    AircraftTracker tracker;
    // With no holder at all, a heading is dropped but not counted as ignored.
    EXPECT_FALSE(tracker.applyHeading(FlightGear, 90));
    EXPECT_EQ(tracker.ignoredTotal(), 0u);

    AircraftFix fix = at(41.80, 12.24);
    fix.trackDeg = 163;
    tracker.applyPosition(FlightGear, fix, Start);
    // The fix's trackDeg does not fill headingDeg.
    EXPECT_FALSE(tracker.state()->headingDeg);
    EXPECT_TRUE(tracker.applyHeading(FlightGear, 160));
    // A heading from a source that does not hold the aircraft is counted as OtherSource.
    EXPECT_FALSE(tracker.applyHeading(XPlane, 20));
    EXPECT_EQ(tracker.ignored(Ignored::OtherSource), 1u);
    // The next XGPS line, which has no heading, keeps the one XATT gave.
    tracker.applyPosition(FlightGear, fix, Start + 1s);
    EXPECT_EQ(tracker.state()->headingDeg, 160.0);
    EXPECT_EQ(tracker.state()->trackDeg, 163.0);
}

TEST(AircraftTracker, RefusedDatagramsCountedByReason) {
    AircraftTracker tracker;
    // Each refusal reason lands in its own Ignored counter, and ignoredTotal sums them all.
    tracker.countRefused(SimPackets::Refusal::Short);
    tracker.countRefused(SimPackets::Refusal::OutOfRange);
    tracker.countRefused(SimPackets::Refusal::OutOfRange);
    EXPECT_EQ(tracker.ignored(Ignored::Short), 1u);
    EXPECT_EQ(tracker.ignored(Ignored::OutOfRange), 2u);
    EXPECT_EQ(tracker.ignored(Ignored::Garbled), 0u);
    EXPECT_EQ(tracker.ignoredTotal(), 3u);
}

} // namespace
