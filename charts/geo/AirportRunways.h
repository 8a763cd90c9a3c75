#pragma once

#include "charts/geo/GeoPosition.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

// The runways of a chart's airport as the airport data give them, what a page without a
// georeference is placed by.
struct AirportRunways {
    // One end of a runway: its number ("09", "27R") and position.
    struct End {
        QString ident;
        GeoPosition position;
    };
    struct Runway {
        std::array<End, 2> ends;
    };

    QString code;
    GeoPosition reference;
    std::vector<Runway> runways;

    // Pairs the runway ends of a record into runways by their numbers (09 with 27, 16L with 34R);
    // an end without its reciprocal (a water lane, a helipad, a one-way strip) is left out.
    static AirportRunways fromEnds(QString code, GeoPosition reference, const std::vector<End>& ends);
    // The runways of an airport's record in airports.txt, its lines as read (Latin-1 is enough for
    // the fields used): the header "A|CODE|NAME|LONGITUDE|LATITUDE|...", then a line per runway end
    // with its number first and its longitude and latitude in fields 8 and 9, as the data tool's
    // import writes them, or else its latitude and longitude in fields 6 and 7, as the bundled
    // sample has them. Ends whose position does not read are left out.
    static AirportRunways fromRecord(const QStringList& lines);
    // The runways of the airport `code` in an airports.txt, its record ending at the empty line;
    // none when the file cannot be read or holds no record of the code.
    static std::optional<AirportRunways> read(const QString& airportsFile, const QString& code);

    // Metres between the two ends farthest apart; 0 without runways.
    double span() const;
};
