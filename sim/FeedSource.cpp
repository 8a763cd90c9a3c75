/*
 * Builds the key and the shown name for each kind of source, and copies an XGPS line into the fix
 * the tracker merges.
 */
#include "sim/FeedSource.h"

namespace FeedSources {

FeedSource xgps(std::string_view address, std::string_view name) {
    const std::string from(address);
    const std::string shown = name.empty() ? std::string("XGPS") : std::string(name);
    return {"text " + from + ' ' + std::string(name), shown + " (XGPS from " + from + ')'};
}

FeedSource xplane(std::string_view address, std::uint16_t port, std::string_view label) {
    const std::string from(address);
    // The port is part of the key, so two X-Planes answering from one address on different ports
    // are separate sources.
    return {"xplane " + from + ':' + std::to_string(port), std::string(label) + " (" + from + ')'};
}

std::string xplaneOn(std::string_view computerName) {
    return "X-Plane on " + std::string(computerName);
}

std::string xplaneAt(std::string_view host) {
    return "X-Plane at " + std::string(host);
}

AircraftFix fixOf(const SimPackets::GpsFix& line) {
    AircraftFix fix;
    fix.latitude = line.latitude;
    fix.longitude = line.longitude;
    fix.altitudeFt = line.altitudeFt;
    // headingDeg and onGround stay empty, so the tracker keeps the holder's earlier heading.
    fix.trackDeg = line.trackDeg;
    fix.groundSpeedKt = line.groundSpeedKt;
    return fix;
}

} // namespace FeedSources
