#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The simulators' position datagrams, read and written in plain C++: the XGPS/XATT text lines of
// the "network GPS" format, X-Plane's RREF replies and requests and its BECN beacon. Every reader
// takes the whole datagram and either returns its values or says why it refused it; numbers are
// read without locale and every value is checked for range before it is returned.
namespace SimPackets {

// Why a datagram was refused.
enum class Refusal {
    // Shorter than its kind's layout, or a text line with fewer fields.
    Short,
    // Longer than its kind's layout allows, or a text line with more fields.
    Long,
    // A field that is not a number, a name with control bytes, a length that is not whole pairs.
    Garbled,
    // Not a kind this program reads (another text line, another X-Plane packet).
    UnknownKind,
    // A number out of its range, or infinite or NaN.
    OutOfRange,
};

// One XGPS line, in the units the aircraft state keeps.
struct GpsFix {
    std::string name;
    // degrees, east and north positive
    double longitude = 0;
    double latitude = 0;
    // feet above mean sea level
    double altitudeFt = 0;
    // degrees true, 0 <= track < 360
    double trackDeg = 0;
    // knots
    double groundSpeedKt = 0;
};

// One XATT line; pitch and roll are checked but not kept.
struct Attitude {
    std::string name;
    // degrees true, 0 <= heading < 360
    double headingDeg = 0;
};

using TextPacket = std::variant<Refusal, GpsFix, Attitude>;

// The longest text datagram read; X-Plane's and FlightGear's lines are well under 200 bytes.
constexpr std::size_t MaxTextLength = 512;

// Reads an XGPS or XATT datagram:
//   XGPS<name>,<longitude>,<latitude>,<altitude m MSL>,<track deg true>,<ground speed m/s>
//   XATT<name>,<heading deg true>,<pitch deg>,<roll deg>[,<further numbers>...]
// One line end (LF or CR LF) may close it. The name runs to the first comma (printable ASCII, at
// most 64 bytes, may be empty). Blanks around a number are allowed. XATT may carry up to 16
// further numbers after the roll, which are checked to be numbers and otherwise ignored.
TextPacket readText(std::string_view datagram);

// X-Plane's factors: metres to feet and metres per second to knots, exactly.
constexpr double MetresPerFoot = 0.3048;
constexpr double MetresPerSecondPerKnot = 1852.0 / 3600.0;

// Degrees in [-360, 360] turned into [0, 360).
double normalisedDegrees(double degrees);

// One (index, value) pair of an RREF reply.
struct RrefValue {
    std::int32_t index = 0;
    float value = 0;
};

// The most pairs an RREF reply may hold; X-Plane splits longer lists over several datagrams.
constexpr std::size_t MaxRrefPairs = 183;

// Reads an RREF reply: "RREF" + one byte, then (int32 index, float32 value) pairs, little-endian.
// A reply with no pair, or with bytes that are not whole pairs, is refused. Values are returned as
// sent, NaN included: their meaning, and so their range, depends on the index.
std::variant<Refusal, std::vector<RrefValue>> readRref(std::string_view datagram);

// The subscription request for one dataref: "RREF\0" + int32 frequency (per second; 0 ends the
// subscription) + int32 index + the path NUL-padded to 400 bytes, little-endian: 413 bytes.
// An empty string when the path does not fit (399 bytes at most, so that a NUL ends it).
std::string rrefRequest(std::int32_t frequency, std::int32_t index, std::string_view path);

// X-Plane's announcement of itself on the local network.
struct Beacon {
    // The host id of X-Plane (Plane Maker's is 2), and the role of the machine that flies the
    // aircraft (2 is an external visual, 3 an instructor station).
    static constexpr std::int32_t XPlaneHost = 1;
    static constexpr std::uint32_t MasterRole = 1;

    std::uint8_t majorVersion = 0;
    std::uint8_t minorVersion = 0;
    // 1 for X-Plane, 2 for Plane Maker
    std::int32_t hostId = 0;
    // for example 120100 for 12.1.0
    std::int32_t version = 0;
    // 1 for the master machine, 2 for an external visual, 3 for an instructor station
    std::uint32_t role = 0;
    // the UDP port it takes commands (RREF requests) on
    std::uint16_t port = 0;
    // the computer's name, printable ASCII
    std::string computerName;

    // True for the X-Plane that flies the aircraft.
    bool isXPlaneMaster() const { return hostId == XPlaneHost && role == MasterRole; }
};

// Reads a BECN datagram: "BECN\0" + uint8 major + uint8 minor + int32 host id + int32 version +
// uint32 role + uint16 port (21 bytes so far), then the computer's name up to a NUL (at most
// 500 bytes), then anything a newer version adds (ignored).
std::variant<Refusal, Beacon> readBeacon(std::string_view datagram);

} // namespace SimPackets
