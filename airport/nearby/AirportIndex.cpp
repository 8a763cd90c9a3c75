/*
 * Builds a searchable set of airports from header items and answers two questions: which airports
 * lie nearest a position, and how far and in what direction one airport lies, looked up by code.
 * read turns each usable item into a place with addPlace, which also keeps the place's unit vector
 * at the same index. buildCells then drops later duplicates, sorts an index by code and groups the
 * places into 2-degree cells, and it must run before any search. nearest ranks places by the
 * squared straight-line distance between unit vectors, reading cells outward from the position
 * until no unread cell can beat the worst kept. distance then turns each kept place into nautical
 * miles and a bearing.
 */
#include "airport/nearby/AirportIndex.h"

#include "airport/lookup/FileSource.h"
#include "airport/lookup/ItemReader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <queue>

namespace {

// There are 90 latitude bands numbered from the south pole and 180 longitude columns numbered
// eastward from 180 west, so cell c is band * Columns + column.
constexpr int CellDegrees = 2;
constexpr int Bands = 180 / CellDegrees;
constexpr int Columns = 360 / CellDegrees;
constexpr double Radian = std::numbers::pi / 180.0;

// Only spaces and tabs are stripped, so any other byte at either end stays and makes a field
// unreadable.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

// Latitude 47.45 gives floor(137.45 / 2) = 68. Latitude 90 would give band 90, which is clamped to
// 89 so that the pole falls in the top band.
int bandOf(double latitude) {
    return std::clamp(static_cast<int>(std::floor((latitude + 90.0) / CellDegrees)), 0, Bands - 1);
}

// Any longitude maps to a column, even one outside [-180, 180). For example, 180 gives 180 % 180 =
// 0, the same column as -180, and -181 gives floor(-0.5) = -1, which becomes 179.
int columnOf(double longitude) {
    const int column = static_cast<int>(std::floor((longitude + 180.0) / CellDegrees));
    return ((column % Columns) + Columns) % Columns;
}

// The same longitude in [-180, 180): 180 east is 180 west.
double wrapped(double longitude) {
    // For example, 190 becomes 190 - 360 = -170, and 180 becomes -180.
    return longitude - 360.0 * std::floor((longitude + 180.0) / 360.0);
}

// The squared chord between two points of the unit sphere that lie this many degrees apart.
double chordSquared(double degrees) {
    // A chord of a unit circle is 2 sin(d / 2), so 60 degrees gives 4 * 0.5 * 0.5 = 1. Capping at
    // 180 keeps the result growing with the gap, so it can be compared with the candidates'
    // squared chords.
    const double half = std::sin(std::min(degrees, 180.0) * Radian / 2);
    return 4 * half * half;
}

// A candidate of a search: nearer first, then earlier in the file.
struct Candidate {
    double chord2;
    std::uint32_t place;
    // Because priority_queue keeps its largest element on top, the farthest candidate sits there,
    // and of two equally far ones the later place does.
    bool operator<(const Candidate& other) const {
        return chord2 < other.chord2 || (chord2 == other.chord2 && place < other.place);
    }
};

// The count best candidates seen so far; the worst of them on top.
class Best {
public:
    explicit Best(std::size_t count) : m_count(count) {}
    // While there is room every candidate enters. After that, a candidate replaces the top only
    // when it is strictly better, so an equally far candidate from a later place stays out.
    void offer(Candidate candidate) {
        if (m_heap.size() < m_count) {
            m_heap.push(candidate);
        } else if (candidate < m_heap.top()) {
            m_heap.pop();
            m_heap.push(candidate);
        }
    }
    // What a candidate must beat to enter: the worst kept, or anything while there is room.
    double worst() const {
        return m_heap.size() < m_count ? std::numeric_limits<double>::infinity() : m_heap.top().chord2;
    }
    // Popping yields the worst first, so reversing gives nearest first. The heap is empty
    // afterwards.
    std::vector<Candidate> sorted() {
        std::vector<Candidate> all;
        while (!m_heap.empty()) {
            all.push_back(m_heap.top());
            m_heap.pop();
        }
        std::reverse(all.begin(), all.end());
        return all;
    }

private:
    std::size_t m_count;
    std::priority_queue<Candidate> m_heap;
};

} // namespace

// For "E008 33.0": the sign is +1, the degree digits are "008", giving 8, the minutes are 33.0,
// and the value is 8 + 33 / 60 = 8.55. For "N90 00.5" the value exceeds the limit of 90, so
// nothing is returned.
std::optional<double> AirportIndex::readAngle(std::string_view text, char positive, char negative, double limit) {
    text = trimmed(text);
    if (text.empty() || (text.front() != positive && text.front() != negative)) {
        return std::nullopt;
    }
    const double sign = text.front() == positive ? 1.0 : -1.0;
    text.remove_prefix(1);
    // The degrees must be one to three digits followed by a blank. Four or more digits, or a text
    // with no minutes after the degrees, are refused.
    const std::size_t blank = text.find_first_of(" \t");
    if (blank == 0 || blank == std::string_view::npos || blank > 3 ||
        !std::all_of(text.begin(), text.begin() + blank, [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    int degrees = 0;
    const auto [degreesEnd, degreesError] = std::from_chars(text.data(), text.data() + blank, degrees);
    const std::string_view minutesText = trimmed(text.substr(blank));
    double minutes = 0;
    const auto [minutesEnd, minutesError] =
        std::from_chars(minutesText.data(), minutesText.data() + minutesText.size(), minutes);
    // from_chars accepts a leading '-' for a double, so that case is refused here. The range test
    // also refuses NaN, since !(NaN >= 0) is true, and refuses infinity.
    if (degreesError != std::errc() || degreesEnd != text.data() + blank || minutesText.empty() ||
        minutesText.front() == '-' || minutesError != std::errc() ||
        minutesEnd != minutesText.data() + minutesText.size() || !(minutes >= 0 && minutes < 60)) {
        return std::nullopt;
    }
    const double value = degrees + minutes / 60.0;
    if (value > limit) {
        return std::nullopt;
    }
    return sign * value;
}

// Each item starting with "A|" is split into its first five fields: the letter, code, name,
// longitude and latitude, in that order. Any other item, or a header whose code is not exactly 4
// bytes or whose position cannot be read, is skipped.
std::optional<AirportIndex> AirportIndex::read(ByteSource& source) {
    AirportIndex index;
    ItemReader reader(source);
    std::vector<std::string_view> fields;
    while (!reader.atEnd()) {
        const std::string_view item = reader.next();
        if (!item.starts_with("A|")) {
            continue;
        }
        fields.clear();
        for (std::size_t start = 0; fields.size() < 5;) {
            const std::size_t bar = item.find('|', start);
            // The fifth field ends at the next bar, if there is one, so anything after it is never
            // looked at.
            fields.push_back(item.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
            if (bar == std::string_view::npos) {
                break;
            }
            start = bar + 1;
        }
        if (fields.size() < 5 || fields[1].size() != 4) {
            continue;
        }
        const std::optional<double> longitude = readAngle(fields[3], 'E', 'W', 180);
        const std::optional<double> latitude = readAngle(fields[4], 'N', 'S', 90);
        if (longitude && latitude) {
            index.addPlace({std::string(fields[1]), std::string(fields[2]), *latitude, *longitude});
        }
    }
    // A read failure discards the places already read, so there is never an index built from part
    // of the source.
    if (reader.failed()) {
        return std::nullopt;
    }
    // Duplicates are removed and the cells are built only now, once every header has been added.
    index.buildCells();
    return index;
}

std::optional<AirportIndex> AirportIndex::readFile(const std::string& path) {
    FileSource file(path.c_str());
    if (file.state() != FileSource::State::Open) {
        return std::nullopt;
    }
    return read(file);
}

AirportIndex::Point AirportIndex::pointAt(double latitude, double longitude) {
    const double phi = latitude * Radian;
    const double lambda = wrapped(longitude) * Radian;
    return {std::cos(phi) * std::cos(lambda), std::cos(phi) * std::sin(lambda), std::sin(phi)};
}

// m_points and m_places grow together, so a place's number indexes both.
void AirportIndex::addPlace(AirportPlace place) {
    m_points.push_back(pointAt(place.latitude, place.longitude));
    m_places.push_back(std::move(place));
}

void AirportIndex::buildCells() {
    // The first of two headers with one code stays; the later ones leave the index.
    std::vector<std::uint32_t> order(m_places.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // The sort is stable, so headers with the same code stay in file order and the first of them
    // comes first in its run. For codes at places 0 and 5, place 5 is marked to be dropped.
    std::stable_sort(order.begin(), order.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return m_places[a].code < m_places[b].code; });
    std::vector<bool> keep(m_places.size(), true);
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (m_places[order[i]].code == m_places[order[i - 1]].code) {
            keep[order[i]] = false;
        }
    }
    std::vector<AirportPlace> places;
    std::vector<Point> points;
    // Compacting in file order keeps lower numbers for earlier headers, which the tie rule of
    // Candidate relies on.
    for (std::size_t i = 0; i < m_places.size(); ++i) {
        if (keep[i]) {
            places.push_back(std::move(m_places[i]));
            points.push_back(m_points[i]);
        }
    }
    m_places = std::move(places);
    m_points = std::move(points);
    m_places.shrink_to_fit();
    m_points.shrink_to_fit();

    m_byCode.resize(m_places.size());
    for (std::uint32_t i = 0; i < m_byCode.size(); ++i) {
        m_byCode[i] = i;
    }
    // Codes are unique at this point, so an unstable sort is enough for the binary search in to().
    std::sort(m_byCode.begin(), m_byCode.end(),
              [this](std::uint32_t a, std::uint32_t b) { return m_places[a].code < m_places[b].code; });

    // This is a counting sort. Each place adds one to the slot after its cell, and the running
    // sums then turn those counts into start positions. For example, counts 0, 2, 1 become starts
    // 0, 0, 2, 3, so cell 1 holds positions 0 and 1.
    m_cellStart.assign(Bands * Columns + 1, 0);
    const auto cellOf = [this](std::uint32_t place) {
        return bandOf(m_places[place].latitude) * Columns + columnOf(m_places[place].longitude);
    };
    for (std::uint32_t i = 0; i < m_places.size(); ++i) {
        ++m_cellStart[cellOf(i) + 1];
    }
    for (std::size_t c = 1; c < m_cellStart.size(); ++c) {
        m_cellStart[c] += m_cellStart[c - 1];
    }
    m_cellPlaces.resize(m_places.size());
    // next[c] is where cell c's next place goes. Because places are filled in increasing order,
    // each cell lists its places in file order.
    std::vector<std::uint32_t> next(m_cellStart.begin(), m_cellStart.end() - 1);
    for (std::uint32_t i = 0; i < m_places.size(); ++i) {
        m_cellPlaces[next[cellOf(i)]++] = i;
    }
}

AirportDistance AirportIndex::distance(std::uint32_t place, double latitude, double longitude) const {
    const AirportPlace& to = m_places[place];
    const double phi1 = latitude * Radian;
    const double phi2 = to.latitude * Radian;
    const double dLambda = (to.longitude - longitude) * Radian;
    const double dPhi = phi2 - phi1;
    // Haversine, exact for small distances too.
    const double h = std::sin(dPhi / 2) * std::sin(dPhi / 2) +
                     std::cos(phi1) * std::cos(phi2) * std::sin(dLambda / 2) * std::sin(dLambda / 2);
    // Rounding can push h slightly above 1, so the value is clamped before asin.
    const double angle = 2 * std::asin(std::min(1.0, std::sqrt(h)));
    const double y = std::sin(dLambda) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dLambda);
    // atan2 gives a result in (-180, 180]. Adding 360 to a tiny negative value can round to
    // exactly 360, and the second test turns that into 0.
    double bearing = std::atan2(y, x) / Radian;
    if (bearing < 0) {
        bearing += 360;
    }
    if (bearing >= 360) {
        bearing -= 360;
    }
    return {place, angle * EarthRadiusNm, bearing};
}

std::vector<AirportDistance> AirportIndex::nearest(double latitude, double longitude, std::size_t count) const {
    // The gaps below are measured from a longitude in [-180, 180).
    longitude = wrapped(longitude);
    const double phi = latitude * Radian;
    const Point q = pointAt(latitude, longitude);
    Best best(count);
    const auto visitCell = [&](int band, int column) {
        const int cell = band * Columns + column;
        for (std::uint32_t k = m_cellStart[cell]; k < m_cellStart[cell + 1]; ++k) {
            const std::uint32_t place = m_cellPlaces[k];
            const Point& p = m_points[place];
            const double dx = p.x - q.x;
            const double dy = p.y - q.y;
            const double dz = p.z - q.z;
            best.offer({dx * dx + dy * dy + dz * dz, place});
        }
    };
    // For longitude 8.55, the column is floor(188.55 / 2) = 94 and the cell spans 8 to 10 degrees
    // east, so the nearer edge is 0.55 degrees away.
    const int column0 = columnOf(longitude);
    const double westEdge = -180.0 + column0 * CellDegrees;
    const double eastEdge = westEdge + CellDegrees;
    const double cosLatitude = std::cos(phi);
    // Every point at least `gap` degrees of longitude away lies at least this far (degrees of arc):
    // the distance to the great circle of the nearer meridian at that gap.
    const auto longitudeBound = [&](double gap) {
        return std::asin(std::min(1.0, cosLatitude * std::sin(std::min(gap, 90.0) * Radian))) / Radian;
    };
    const auto visitBand = [&](int band, double latitudeGap) {
        // Step j reads the columns j cells east and j cells west. At j = 90 both reach the column
        // opposite, which is why the west column is read only when it differs from the east one.
        for (int j = 0; j <= Columns / 2; ++j) {
            if (j > 0) {
                // The nearer edge of the query's own cell, plus j - 1 whole cells, is a lower
                // bound on the longitude gap of both columns at step j. At longitude 8.55, step 1
                // gives 0.55 and step 2 gives 2.55.
                const double gap = std::min(eastEdge - longitude, longitude - westEdge) + (j - 1) * CellDegrees;
                // The larger of the two bounds is still a lower bound for the cell. The test is
                // strict, so a cell that could hold a place exactly as near as the worst kept is
                // still read, and there an earlier place can win the tie. While fewer than count
                // places are kept, worst() is infinite and nothing stops the search.
                if (chordSquared(std::max(latitudeGap, longitudeBound(gap))) > best.worst()) {
                    return;
                }
            }
            const int east = (column0 + j) % Columns;
            const int west = (column0 - j + Columns) % Columns;
            visitCell(band, east);
            if (west != east) {
                visitCell(band, west);
            }
        }
    };
    const int band0 = bandOf(latitude);
    visitBand(band0, 0);
    // Then the bands north and south, the nearer first, until none can hold anything nearer.
    int north = band0 + 1;
    int south = band0 - 1;
    for (;;) {
        // For latitude 47.45 (band 68, 46 to 48), band 69 starts 0.55 degrees to the north and
        // band 67 ends 1.45 degrees to the south. A band past either pole gets the gap 1e9.
        const double northGap = north < Bands ? -90.0 + north * CellDegrees - latitude : 1e9;
        const double southGap = south >= 0 ? latitude - (-90.0 + (south + 1) * CellDegrees) : 1e9;
        const double gap = std::min(northGap, southGap);
        // The loop ends when both directions have passed the poles, or when even the nearer unread
        // band is strictly farther than the worst kept.
        if (gap >= 1e9 || chordSquared(gap) > best.worst()) {
            break;
        }
        if (northGap <= southGap) {
            visitBand(north++, northGap);
        } else {
            visitBand(south--, southGap);
        }
    }
    std::vector<AirportDistance> found;
    // Only the kept candidates get the full distance and bearing, since the ranking used squared
    // chords alone.
    for (const Candidate& candidate : best.sorted()) {
        found.push_back(distance(candidate.place, latitude, longitude));
    }
    return found;
}

// Every place is offered to the same Best with the same squared chord from pointAt, so the ranking
// and tie rule are those of nearest without the cell cut-offs.
std::vector<AirportDistance> AirportIndex::nearestByScan(double latitude, double longitude, std::size_t count) const {
    const Point q = pointAt(latitude, longitude);
    Best best(count);
    for (std::uint32_t place = 0; place < m_points.size(); ++place) {
        const Point& p = m_points[place];
        const double dx = p.x - q.x;
        const double dy = p.y - q.y;
        const double dz = p.z - q.z;
        best.offer({dx * dx + dy * dy + dz * dz, place});
    }
    std::vector<AirportDistance> found;
    for (const Candidate& candidate : best.sorted()) {
        found.push_back(distance(candidate.place, latitude, longitude));
    }
    return found;
}

std::optional<AirportDistance> AirportIndex::to(std::string_view code, double latitude, double longitude) const {
    // This is a binary search by code over m_byCode. Only an exact match counts, and since
    // buildCells left each code once, there is at most one match.
    const auto at =
        std::lower_bound(m_byCode.begin(), m_byCode.end(), code,
                         [this](std::uint32_t place, std::string_view key) { return m_places[place].code < key; });
    if (at == m_byCode.end() || m_places[*at].code != code) {
        return std::nullopt;
    }
    return distance(*at, latitude, longitude);
}

std::size_t AirportIndex::memoryBytes() const {
    std::size_t bytes =
        m_places.capacity() * sizeof(AirportPlace) + m_points.capacity() * sizeof(Point) +
        (m_byCode.capacity() + m_cellPlaces.capacity() + m_cellStart.capacity()) * sizeof(std::uint32_t);
    // Texts beyond the strings' own room live on the heap.
    for (const AirportPlace& place : m_places) {
        for (const std::string* text : {&place.code, &place.name}) {
            // A string whose capacity does not exceed an empty string's capacity is taken to hold
            // its text inline, so it adds nothing. A larger one adds its capacity plus one byte
            // for the terminator.
            if (text->capacity() > std::string().capacity()) {
                bytes += text->capacity() + 1;
            }
        }
    }
    return bytes;
}
