#pragma once

#include <chrono>
#include <optional>
#include <string>

// Where the aircraft is, as the last source that holds the link reported it.
struct AircraftState {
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
    // the source's name for people, for example "FlightGear (XGPS from 127.0.0.1)"
    std::string source;
    // when the last update of the state arrived (steady clock)
    std::chrono::steady_clock::time_point time;
};
