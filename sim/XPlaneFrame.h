#pragma once

#include "sim/AircraftState.h"
#include "sim/Packets.h"
#include "sim/XPlaneDatarefs.h"

#include <array>
#include <optional>
#include <vector>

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
