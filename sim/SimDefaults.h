#pragma once

#include <chrono>
#include <cstdint>

// The position link's defaults, in one place: the simulators' ports, X-Plane's beacon group, how
// often X-Plane is asked for each value and how long a silence lasts. --sim and the tests may
// replace the ports, the group and the times; nothing else names these numbers.
namespace SimDefaults {

// where the XGPS/XATT lines are listened for
constexpr std::uint16_t XgpsPort = 49002;
// X-Plane's command port (RREF requests), when the user names X-Plane's host
constexpr std::uint16_t XPlanePort = 49000;
// where X-Plane announces itself: its multicast group and port
constexpr const char* BeaconGroup = "239.255.1.1";
constexpr std::uint16_t BeaconPort = 49707;
// how often X-Plane is asked to send each value, per second
constexpr int RrefFrequency = 10;
// without an answer from X-Plane for this long it is asked again, and another X-Plane's beacon is
// taken
constexpr std::chrono::milliseconds Silence{5000};
// without a position for this long the aircraft is stale, and another source may take it over
constexpr std::chrono::milliseconds StaleAfter{5000};

} // namespace SimDefaults
