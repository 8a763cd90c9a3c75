#pragma once

#include <array>

// The X-Plane datarefs the link subscribes to.
namespace XPlaneDatarefs {

// The subscription index of each dataref: X-Plane tags every value it sends with it.
enum Index { Latitude, Longitude, Elevation, TruePsi, GroundSpeed, OnGround, Track, Count };

// The dataref paths, by index: degrees, degrees, metres MSL, degrees true, metres per second,
// 0 or 1, degrees true (the flight path's direction).
inline constexpr std::array<const char*, Count> Paths = {
    "sim/flightmodel/position/latitude",    "sim/flightmodel/position/longitude",
    "sim/flightmodel/position/elevation",   "sim/flightmodel/position/true_psi",
    "sim/flightmodel/position/groundspeed", "sim/flightmodel/failures/onground_any",
    "sim/flightmodel/position/hpath",
};

} // namespace XPlaneDatarefs
