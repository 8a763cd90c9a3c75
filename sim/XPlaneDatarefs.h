#pragma once

#include "sim/AircraftTracker.h"
#include "sim/Packets.h"

#include <array>
#include <optional>
#include <vector>

// The X-Plane datarefs the link subscribes to, and the latest values of them that arrived.
namespace XPlaneDatarefs {

// The subscription index of each dataref: X-Plane tags every value it sends with it.
enum Index { Latitude, Longitude, Elevation, TruePsi, GroundSpeed, OnGround, Track, Count };

// The dataref paths, by index: degrees, degrees, metres MSL, degrees true, metres per second,
// 0 or 1, degrees true (the flight path's direction).
extern const std::array<const char*, Count> Paths;

} // namespace XPlaneDatarefs

// Collects RREF replies: X-Plane may spread one moment's values over several datagrams.
class XPlaneFrame {
public:
    // Takes one reply's values, or none of them when an index is unknown or a value is out of its
    // range or not finite: then the refusal.
    std::optional<SimPackets::Refusal> take(const std::vector<SimPackets::RrefValue>& values);
    // The position from the latest values, once latitude and longitude have both arrived; the
    // values not yet received stay unknown (track, heading, on ground) or zero.
    std::optional<AircraftFix> position() const;

private:
    std::array<std::optional<double>, XPlaneDatarefs::Count> m_values;
};
