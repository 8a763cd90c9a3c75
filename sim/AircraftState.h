#pragma once

#include <chrono>
#include <optional>
#include <string>

// Where the aircraft is and how it moves, as one source reports it.
struct AircraftFix {
    // degrees, north and east positive
    double latitude = 0;
    double longitude = 0;
    // feet above mean sea level
    double altitudeFt = 0;
    // degrees true in [0, 360); unknown until a source reports them
    std::optional<double> trackDeg;
    std::optional<double> headingDeg;
    // knots
    double groundSpeedKt = 0;
    // unknown for sources that do not say (XGPS)
    std::optional<bool> onGround;
};

// The aircraft as the source that holds the link last reported it.
struct AircraftState : AircraftFix {
    // the source's name for people, for example "FlightGear (XGPS from 127.0.0.1)"
    std::string source;
    // when the last position arrived (steady clock)
    std::chrono::steady_clock::time_point time;
};
