/*
 * Checks the simulator packet readers against recorded and hand-made inputs. readText turns an
 * XGPS or XATT text line into a GpsFix or Attitude, readRref and readBeacon turn binary X-Plane
 * replies into value pairs or a Beacon, rrefRequest builds a fixed-size subscription request, and
 * XPlaneFrame gathers value pairs into a position. Each reader returns a variant holding either
 * its result or a Refusal, so each test first asserts which alternative it got and only then reads
 * it. The refusal tables pin which Refusal each kind of fault yields.
 */
#include "sim/Packets.h"
#include "sim/XPlaneFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SimPackets;

namespace {

using namespace std::string_view_literals;

// One accepted XGPS line and the fix it must yield; line is a string_view, so it must point at
// storage that outlives the test, which the literals do.
struct GpsRow {
    const char* name;
    std::string_view line;
    GpsFix expected;
};

// Lets googletest show a failing row by its name rather than as raw bytes.
void PrintTo(const GpsRow& row, std::ostream* os) {
    *os << row.name;
}

class XgpsLines : public testing::TestWithParam<GpsRow> {};

TEST_P(XgpsLines, Read) {
    const GpsRow& row = GetParam();
    const TextPacket packet = readText(row.line);
    // Asserting the alternative first stops the test before std::get, which would throw
    // bad_variant_access on a Refusal.
    ASSERT_TRUE(std::holds_alternative<GpsFix>(packet)) << "refused";
    const auto& fix = std::get<GpsFix>(packet);
    EXPECT_EQ(fix.name, row.expected.name);
    // Longitude and latitude are the same decimal literals as in the text, so they are compared to
    // within a few ulps; altitude, track and speed pass through conversion or wrapping and get
    // absolute tolerances, e.g. 432.816 m / 0.3048 = 1420 ft.
    EXPECT_DOUBLE_EQ(fix.longitude, row.expected.longitude);
    EXPECT_DOUBLE_EQ(fix.latitude, row.expected.latitude);
    EXPECT_NEAR(fix.altitudeFt, row.expected.altitudeFt, 1e-6);
    EXPECT_NEAR(fix.trackDeg, row.expected.trackDeg, 1e-9);
    EXPECT_NEAR(fix.groundSpeedKt, row.expected.groundSpeedKt, 1e-4);
}

// Longitude first; metres and metres per second become feet and knots (1 ft = 0.3048 m,
// 1 kt = 1852/3600 m/s).
INSTANTIATE_TEST_SUITE_P(Simulators, XgpsLines,
                         testing::Values(GpsRow{"XPlaneSixDecimals",
                                                "XGPSX-Plane 12,8.548800,47.458300,432.816000,136.900000,0.000000",
                                                {"X-Plane 12", 8.5488, 47.4583, 1420.0, 136.9, 0.0}},
                                         GpsRow{"FlightGearThreeDecimalsWithNewline",
                                                "XGPSFlightGear,12.239,41.800,304.800,163.000,102.889\n",
                                                {"FlightGear", 12.239, 41.8, 1000.0, 163.0, 200.000216}},
                                         GpsRow{"SouthWestWithCrLf",
                                                "XGPSbridge,-70.785,-33.393,474.0,355.5,257.222222\r\n",
                                                {"bridge", -70.785, -33.393, 1555.1181102362, 355.5, 499.99999957}},
                                         GpsRow{"NegativeTrackTurnedIntoACircle",
                                                "XGPSsim,0.5,0.5,0,-10,0",
                                                {"sim", 0.5, 0.5, 0.0, 350.0, 0.0}},
                                         GpsRow{"EmptyNameAndBlanks",
                                                "XGPS, -179.999 , 89.999 ,-12.192, 360 ,1",
                                                {"", -179.999, 89.999, -40.0, 0.0, 1.9438444924}}),
                         [](const testing::TestParamInfo<GpsRow>& row) { return row.param.name; });

// Only the heading is checked; the cases show that numbers after the third are ignored and that
// 360 wraps to 0 while 359.999 stays.
struct AttitudeRow {
    const char* name;
    std::string_view line;
    double heading;
};

void PrintTo(const AttitudeRow& row, std::ostream* os) {
    *os << row.name;
}

class XattLines : public testing::TestWithParam<AttitudeRow> {};

TEST_P(XattLines, Read) {
    const TextPacket packet = readText(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<Attitude>(packet)) << "refused";
    EXPECT_NEAR(std::get<Attitude>(packet).headingDeg, GetParam().heading, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Simulators, XattLines,
                         testing::Values(AttitudeRow{"XPlane", "XATTX-Plane 12,245.3,-1.2,3.4", 245.3},
                                         AttitudeRow{"FlightGear", "XATTFlightGear,359.999,2.500,-10.000\n", 359.999},
                                         AttitudeRow{"FurtherNumbersIgnored",
                                                     "XATTX-Plane 12,180.0,0.5,-0.2,0.0,0.0,0.0,0.0,0.0,0.0,1.0",
                                                     180.0},
                                         AttitudeRow{"FullCircleIsNorth", "XATTsim,360,0,0", 0.0}),
                         [](const testing::TestParamInfo<AttitudeRow>& row) { return row.param.name; });

struct BadRow {
    const char* name;
    std::string_view bytes;
    Refusal why;
};

void PrintTo(const BadRow& row, std::ostream* os) {
    *os << row.name;
}

class BadText : public testing::TestWithParam<BadRow> {};

TEST_P(BadText, Refused) {
    const TextPacket packet = readText(GetParam().bytes);
    ASSERT_TRUE(std::holds_alternative<Refusal>(packet));
    EXPECT_EQ(std::get<Refusal>(packet), GetParam().why);
}

// Held as a namespace-scope std::string because BadRow keeps only a string_view into it; the 500
// trailing blanks make the line Long although its fields are valid and blanks around numbers are
// otherwise accepted.
const std::string LongLine = "XGPSsim,8.5,47.4,432,136.9,0" + std::string(500, ' ');

// Too few fields give Short, too many or an over-long line give Long, a field that is not a plain
// number (letters, empty, plus sign, a second line end, control or NUL bytes) gives Garbled, a
// non-finite or out-of-range number gives OutOfRange, and any other kind gives UnknownKind.
// DecimalCommas is Long because each comma splits a number in two; the swapped row fails because
// 151.2 is read as latitude; the NUL rows use the sv suffix so the view keeps the bytes after the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadText,
    testing::Values(BadRow{"Empty", "", Refusal::Short}, BadRow{"CutInTheKind", "XGP", Refusal::Short},
                    BadRow{"NoSpeed", "XGPSsim,8.5,47.4,432,136.9", Refusal::Short},
                    BadRow{"ExtraField", "XGPSsim,8.5,47.4,432,136.9,0,7", Refusal::Long},
                    BadRow{"DecimalCommas", "XGPSsim,8,5,47,4,432,0,136,9,0,0", Refusal::Long},
                    BadRow{"TooLong", LongLine, Refusal::Long},
                    BadRow{"Letters", "XGPSsim,8.5,47.4a,432,136.9,0", Refusal::Garbled},
                    BadRow{"EmptyNumber", "XGPSsim,8.5,,432,136.9,0", Refusal::Garbled},
                    BadRow{"PlusSign", "XGPSsim,+8.5,47.4,432,136.9,0", Refusal::Garbled},
                    BadRow{"TwoLineEnds", "XGPSsim,8.5,47.4,432,136.9,0\n\n", Refusal::Garbled},
                    BadRow{"ControlByteInName", "XGPSs\x01m,8.5,47.4,432,136.9,0", Refusal::Garbled},
                    BadRow{"NulInNumber", "XGPSsim,8.5,47.4\0,432,136.9,0"sv, Refusal::Garbled},
                    BadRow{"LongitudeOver180", "XGPSsim,180.001,47.4,432,136.9,0", Refusal::OutOfRange},
                    BadRow{"LatitudeOver90", "XGPSsim,8.5,90.5,432,136.9,0", Refusal::OutOfRange},
                    BadRow{"LatitudeAndLongitudeSwappedOutOfRange", "XGPSsim,-33.9,151.2,0,0,0", Refusal::OutOfRange},
                    BadRow{"NaN", "XGPSsim,nan,47.4,432,136.9,0", Refusal::OutOfRange},
                    BadRow{"Infinite", "XGPSsim,8.5,47.4,inf,136.9,0", Refusal::OutOfRange},
                    BadRow{"AltitudeInSpace", "XGPSsim,8.5,47.4,40000,136.9,0", Refusal::OutOfRange},
                    BadRow{"NegativeSpeed", "XGPSsim,8.5,47.4,432,136.9,-1", Refusal::OutOfRange},
                    BadRow{"PitchOver90", "XATTsim,10,91,0", Refusal::OutOfRange},
                    BadRow{"RollNaN", "XATTsim,10,0,nan", Refusal::OutOfRange},
                    BadRow{"AttitudeShort", "XATTsim,10,0", Refusal::Short},
                    BadRow{"Traffic", "XTRAFFICX-Plane,1,47.4,8.5,3000,0,1,90,150,N123", Refusal::UnknownKind},
                    BadRow{"AnRrefReply", "RREF,\0\0\0\0\0\0\0\0"sv, Refusal::UnknownKind}),
    [](const testing::TestParamInfo<BadRow>& row) { return row.param.name; });

// One reply of X-Plane with three pairs: latitude 47.4583, longitude 8.5488, ground speed 61.7333
// (float32, little-endian).
constexpr std::string_view ThreePairs = "\x52\x52\x45\x46\x2c\x00\x00\x00\x00\x4d\xd5\x3d\x42\x01\x00\x00\x00\xe3\xc7"
                                        "\x08\x41\x04\x00\x00\x00\xe6\xee\x76\x42"sv;

// Each value comes with its own index, so indices 0, 1 and 4 come back as sent, in reply order,
// rather than renumbered.
TEST(RrefReply, PairsInOrder) {
    const auto packet = readRref(ThreePairs);
    ASSERT_TRUE((std::holds_alternative<std::vector<RrefValue>>(packet)));
    const auto& values = std::get<std::vector<RrefValue>>(packet);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].index, 0);
    EXPECT_FLOAT_EQ(values[0].value, 47.4583f);
    EXPECT_EQ(values[1].index, 1);
    EXPECT_FLOAT_EQ(values[1].value, 8.5488f);
    EXPECT_EQ(values[2].index, 4);
    EXPECT_FLOAT_EQ(values[2].value, 61.7333f);
}

TEST(RrefReply, BadOnesRefused) {
    // Zero bytes still form valid pairs, so eight bytes per pair times one more than MaxRrefPairs
    // makes the reply too long with no other fault.
    const std::string tooMany = "RREF," + std::string(8 * (MaxRrefPairs + 1), '\0');
    const struct {
        std::string_view bytes;
        Refusal why;
    } rows[] = {
        {ThreePairs.substr(0, 12), Refusal::Short},        {"RREF,"sv, Refusal::Short},
        {ThreePairs.substr(0, 20), Refusal::Garbled},      {tooMany, Refusal::Long},
        {"DATA*\0\0\0\0\0\0\0\0"sv, Refusal::UnknownKind},
    };
    // ThreePairs cut at 12 bytes holds less than one pair after the five-byte header and is Short,
    // as is the bare header; cut at 20 it ends inside the second pair and is Garbled.
    for (const auto& row : rows) {
        const auto packet = readRref(row.bytes);
        ASSERT_TRUE(std::holds_alternative<Refusal>(packet)) << row.bytes.size();
        EXPECT_EQ(std::get<Refusal>(packet), row.why) << row.bytes.size();
    }
}

// 413 bytes: a five-byte header ending in a NUL, frequency and index as four-byte little-endian
// integers, then the path NUL-terminated and NUL-padded to the end.
TEST(RrefRequest, ByteLayout) {
    const std::string request = rrefRequest(10, 3, "sim/flightmodel/position/true_psi");
    ASSERT_EQ(request.size(), 413u);
    EXPECT_EQ(request.substr(0, 13), "RREF\0\x0a\0\0\0\x03\0\0\0"sv);
    EXPECT_EQ(request.substr(13, 34), "sim/flightmodel/position/true_psi\0"sv);
    EXPECT_EQ(request.find_first_not_of('\0', 46), std::string::npos);

    // Index 258 is 0x102, so its low byte comes first: 02 01 00 00, after the four zero bytes of
    // frequency 0.
    EXPECT_EQ(rrefRequest(0, 258, "a").substr(5, 8), "\0\0\0\0\x02\x01\0\0"sv);
    // A 399-character path plus its terminator fills the 400-byte field exactly; 400 characters
    // leave no room for the NUL, so rrefRequest returns an empty string.
    EXPECT_EQ(rrefRequest(10, 0, std::string(399, 'a')).size(), 413u);
    EXPECT_TRUE(rrefRequest(10, 0, std::string(400, 'a')).empty());
}

// X-Plane 12.1.0 on the master machine "simpc", taking commands on 49000 (beacon version 1.2,
// which ends with a two-byte port of its own).
constexpr std::string_view SimpcBeacon = "\x42\x45\x43\x4e\x00\x01\x02\x01\x00\x00\x00\x24\xd5\x01\x00\x01\x00\x00\x00"
                                         "\x68\xbf\x73\x69\x6d\x70\x63\x00\x00\x00"sv;

TEST(BeaconPacket, Read) {
    const auto packet = readBeacon(SimpcBeacon);
    ASSERT_TRUE(std::holds_alternative<Beacon>(packet));
    const auto& beacon = std::get<Beacon>(packet);
    EXPECT_EQ(beacon.majorVersion, 1);
    EXPECT_EQ(beacon.minorVersion, 2);
    EXPECT_EQ(beacon.hostId, 1);
    EXPECT_EQ(beacon.version, 120100);
    EXPECT_EQ(beacon.role, 1u);
    EXPECT_EQ(beacon.port, 49000);
    EXPECT_EQ(beacon.computerName, "simpc");
}

// Each bad beacon is derived from the good one: cut short is Short, a name cut before its NUL,
// never ended within 600 bytes or holding a control byte is Garbled, as is a zeroed port, and
// bytes that do not open as a beacon are UnknownKind even at 1100 bytes.
TEST(BeaconPacket, BadOnesRefused) {
    std::string noPort(SimpcBeacon);
    noPort[19] = noPort[20] = '\0';
    std::string controlInName(SimpcBeacon);
    controlInName[22] = '\x07';
    const std::string unterminated = std::string(SimpcBeacon.substr(0, 21)) + std::string(600, 'a');
    const std::string longer(1100, 'a');
    const struct {
        std::string_view bytes;
        Refusal why;
    } rows[] = {
        {SimpcBeacon.substr(0, 21), Refusal::Short},
        {SimpcBeacon.substr(0, 4), Refusal::Short},
        {SimpcBeacon.substr(0, 24), Refusal::Garbled},
        {unterminated, Refusal::Garbled},
        {noPort, Refusal::Garbled},
        {controlInName, Refusal::Garbled},
        {"BECN"sv, Refusal::Short},
        {"XGPSsim,8.5,47.4,432,136.9,0\0\0\0\0\0\0\0"sv, Refusal::UnknownKind},
        {longer, Refusal::UnknownKind},
    };
    for (const auto& row : rows) {
        const auto packet = readBeacon(row.bytes);
        ASSERT_TRUE(std::holds_alternative<Refusal>(packet)) << row.bytes.size();
        EXPECT_EQ(std::get<Refusal>(packet), row.why) << row.bytes.size();
    }
}

TEST(XPlaneValues, PositionOnceLatitudeAndLongitudeArrived) {
    using namespace XPlaneDatarefs;
    XPlaneFrame frame;
    EXPECT_FALSE(frame.take({{Latitude, 47.4583f}, {Elevation, 432.816f}}));
    EXPECT_FALSE(frame.position());
    EXPECT_FALSE(frame.take(
        {{Longitude, 8.5488f}, {TruePsi, -20.0f}, {Track, 345.5f}, {GroundSpeed, 102.8889f}, {OnGround, 1.0f}}));
    const auto position = frame.position();
    ASSERT_TRUE(position);
    EXPECT_NEAR(position->latitude, 47.4583, 1e-5);
    EXPECT_NEAR(position->longitude, 8.5488, 1e-5);
    EXPECT_NEAR(position->altitudeFt, 1420.0, 1e-3);
    EXPECT_NEAR(*position->headingDeg, 340.0, 1e-5);
    EXPECT_NEAR(*position->trackDeg, 345.5, 1e-5);
    EXPECT_NEAR(position->groundSpeedKt, 200.0, 1e-3);
    EXPECT_EQ(position->onGround, true);
}

// A reply with any bad pair is refused whole, so the valid latitude 10 sent with it is never
// stored and the position keeps 47.5 and 8.5. An index of Count or -1 is Garbled; 181, NaN or an
// OnGround of 2 is OutOfRange.
TEST(XPlaneValues, ABadValueRefusesTheWholeReply) {
    using namespace XPlaneDatarefs;
    XPlaneFrame frame;
    ASSERT_FALSE(frame.take({{Latitude, 47.5f}, {Longitude, 8.5f}}));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(frame.take({{Latitude, 10.0f}, {Longitude, 181.0f}}), Refusal::OutOfRange);
    EXPECT_EQ(frame.take({{Latitude, 10.0f}, {Longitude, nan}}), Refusal::OutOfRange);
    EXPECT_EQ(frame.take({{Latitude, 10.0f}, {OnGround, 2.0f}}), Refusal::OutOfRange);
    EXPECT_EQ(frame.take({{Latitude, 10.0f}, {Count, 1.0f}}), Refusal::Garbled);
    EXPECT_EQ(frame.take({{-1, 1.0f}}), Refusal::Garbled);
    const auto position = frame.position();
    ASSERT_TRUE(position);
    EXPECT_FLOAT_EQ(static_cast<float>(position->latitude), 47.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(position->longitude), 8.5f);
}

} // namespace
