#pragma once

#include "sim/SimDefaults.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Which position sources the program listens to, as --sim chooses them:
//   off                     none
//   auto                    the XGPS/XATT listener, and X-Plane found by its beacon (the default)
//   xgps[:PORT]             the XGPS/XATT listener alone, on PORT (49002)
//   xplane                  X-Plane alone, found by its beacon
//   xplane:HOST[:PORT]      X-Plane alone at HOST (a name, an IPv4 address, or an IPv6 one in
//                           brackets), on its command PORT (49000)
struct SimMode {
    enum class Kind { Off, Auto, Xgps, XPlane };

    Kind kind = Kind::Auto;
    // the port the XGPS/XATT listener binds (Auto and Xgps)
    std::uint16_t xgpsPort = SimDefaults::XgpsPort;
    // X-Plane's host, without brackets; empty: found by its beacon (Auto and XPlane), else no
    // beacon is listened to
    std::string xplaneHost;
    // X-Plane's command port when xplaneHost is given
    std::uint16_t xplanePort = SimDefaults::XPlanePort;

    // The mode an option value names, or nothing when it names none. Words are lowercase, ports
    // 1 to 65535 in decimal digits.
    static std::optional<SimMode> parse(std::string_view text);

    bool operator==(const SimMode&) const = default;
};
