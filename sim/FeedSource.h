#pragma once

#include "sim/AircraftState.h"
#include "sim/Packets.h"

#include <cstdint>
#include <string>
#include <string_view>

// Where a datagram came from: key tells sources apart (kind, sender, name in the line), name is
// shown to people.
struct FeedSource {
    std::string key;
    std::string name;

    bool operator==(const FeedSource&) const = default;
};

// How each kind of source is named, and what its datagrams say in the aircraft state's terms.
namespace FeedSources {

// The XGPS/XATT lines sent from address (as text) that name their simulator name (may be empty):
// lines from one simulator share its address and name, whichever port sends them.
FeedSource xgps(std::string_view address, std::string_view name);
// The X-Plane answering from address and port; label names it for people.
FeedSource xplane(std::string_view address, std::uint16_t port, std::string_view label);
// The labels of an X-Plane found by its beacon, and of one the user named by its host.
std::string xplaneOn(std::string_view computerName);
std::string xplaneAt(std::string_view host);

// An XGPS line as the aircraft state keeps it: no heading (the XATT lines bring it), on the ground
// unknown.
AircraftFix fixOf(const SimPackets::GpsFix& line);

} // namespace FeedSources
