#pragma once

#include "airport/lookup/ByteSource.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One airport of the data file, where its header puts it.
struct AirportPlace {
    // the code the lookup finds it by (4 bytes)
    std::string code;
    // raw Windows-1252 bytes of the header's name field
    std::string name;
    // degrees, north and east positive
    double latitude = 0;
    double longitude = 0;
};

// Distance and direction from a position to one airport of the index.
struct AirportDistance {
    // index into AirportIndex::places()
    std::uint32_t place = 0;
    // nautical miles along the great circle
    double distanceNm = 0;
    // initial true course from the position to the airport, degrees in [0, 360)
    double bearingDeg = 0;
};

// Where every airport of airports.txt is, for the airports nearest to a position.
//
// An airport is a header item "A|CODE|NAME|LONGITUDE|LATITUDE|..." whose code is the key the
// lookup finds it by (four characters), with positions written as the data tool writes them,
// "E008 33.0" and "N47 27.5" (hemisphere, degrees, blank, minutes with any number of decimals).
// Items of other shapes, and headers whose position cannot be read, are passed over; of two
// headers with the same code the first counts, as in the lookup.
//
// The places are kept in cells of 2 degrees of latitude by 2 of longitude, so that a search reads
// the cells around the position and stops once no unread cell can hold anything nearer.
// Distances are on a sphere of the Earth's mean radius. Immutable once built: any thread may
// search it.
class AirportIndex {
public:
    static constexpr double EarthRadiusNm = 6371.0088 / 1.852;

    // Reads every header of source from where it stands; nothing when the source fails to read.
    static std::optional<AirportIndex> read(ByteSource& source);
    // The same from a file: nothing when it is missing or unreadable.
    static std::optional<AirportIndex> readFile(const std::string& path);

    // The count airports nearest to latitude and longitude (degrees), nearest first; ties in the
    // order of the file.
    std::vector<AirportDistance> nearest(double latitude, double longitude, std::size_t count = 10) const;
    // The same by reading every airport: the reference the index is measured against.
    std::vector<AirportDistance> nearestByScan(double latitude, double longitude, std::size_t count = 10) const;
    // Distance and bearing to the airport with this code, nothing when the index has none.
    std::optional<AirportDistance> to(std::string_view code, double latitude, double longitude) const;

    const std::vector<AirportPlace>& places() const { return m_places; }
    // Bytes the index holds on the heap (places, their texts and the cells), for the benchmark.
    std::size_t memoryBytes() const;

    // A position as airports.txt writes it, in degrees; nothing when text is not one. positive and
    // negative are the hemisphere letters ('N' and 'S', or 'E' and 'W'), limit the largest value.
    static std::optional<double> readAngle(std::string_view text, char positive, char negative, double limit);

private:
    struct Point {
        double x;
        double y;
        double z;
    };

    // The point of the unit sphere at latitude and longitude (degrees, any longitude): one
    // computation for the places, the search and the scan, so that ties come out alike.
    static Point pointAt(double latitude, double longitude);

    AirportIndex() = default;
    void addPlace(AirportPlace place);
    void buildCells();
    AirportDistance distance(std::uint32_t place, double latitude, double longitude) const;

    std::vector<AirportPlace> m_places;
    // unit vectors of the places, by place
    std::vector<Point> m_points;
    // places by code, for to()
    std::vector<std::uint32_t> m_byCode;
    // places sorted by cell; m_cellStart[c] .. m_cellStart[c + 1] are cell c's
    std::vector<std::uint32_t> m_cellPlaces;
    std::vector<std::uint32_t> m_cellStart;
};
