#pragma once

#include <optional>

// The aircraft as the chart viewer draws it: where it is and which way it points.
struct AircraftMark {
    // Degrees, north and east positive.
    double latitude = 0;
    double longitude = 0;
    // True heading in degrees, or the track when no heading arrives; none when neither is known.
    std::optional<double> heading;
    // The position has not been renewed for a while: the symbol is dimmed.
    bool stale = false;

    friend bool operator==(const AircraftMark&, const AircraftMark&) = default;
};
