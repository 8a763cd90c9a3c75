#pragma once

#include "charts/geo/GeoPosition.h"

#include <QString>

#include <array>
#include <vector>

// One end of a runway as the airport data give it: its number ("09", "27R") and position.
struct RunwayEnd {
    QString ident;
    GeoPosition position;
};

// A runway: its two ends.
struct Runway {
    std::array<RunwayEnd, 2> ends;
};

// The runways of a chart's airport, what a page is matched with.
struct AirportRunways {
    QString code;
    GeoPosition reference;
    std::vector<Runway> runways;

    // Pairs the runway ends of a record into runways by their numbers (09 with 27, 16L with 34R);
    // an end without its reciprocal (a water lane, a helipad, a one-way strip) is left out.
    static AirportRunways fromEnds(QString code, GeoPosition reference, const std::vector<RunwayEnd>& ends);

    // Metres between the two ends farthest apart; 0 without runways.
    double span() const;
};
