// The nearest airports, the index against reading every airport, in one process:
//   bench_nearby PROGRAM_DIR RUNS
// reads PROGRAM_DIR/airports.txt and, RUNS times in turn, finds the 10 nearest airports of 2,000
// fixed positions (the same for every run) with the index and with a plain scan of all of them.
// Prints the median microseconds per search of each, the index's memory and the airport count:
//   index_us N / scan_us N / memory_kb N / airports N
// Ends with status 1 when the two ever disagree.
#include "airport/nearby/AirportIndex.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

struct Position {
    double latitude;
    double longitude;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Microseconds per search of search() over every position.
template <typename Search> double timed(const std::vector<Position>& positions, std::size_t& sink, Search search) {
    const auto start = std::chrono::steady_clock::now();
    for (const Position& position : positions) {
        sink += search(position).front().place;
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(positions.size());
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM_DIR RUNS\n", argv[0]);
        return 2;
    }
    const std::optional<AirportIndex> index = AirportIndex::readFile(std::string(argv[1]) + "/airports.txt");
    if (!index || index->places().empty()) {
        std::fprintf(stderr, "bench_nearby: no airports in %s\n", argv[1]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[2]));
    // Aircraft anywhere the airports are: near one of them, a few tens of miles off.
    std::mt19937 random(21);
    std::uniform_int_distribution<std::size_t> anyPlace(0, index->places().size() - 1);
    std::normal_distribution<double> offset(0, 0.5);
    std::vector<Position> positions;
    for (int i = 0; i < 2000; ++i) {
        const AirportPlace& near = index->places()[anyPlace(random)];
        positions.push_back({std::clamp(near.latitude + offset(random), -90.0, 90.0),
                             std::remainder(near.longitude + offset(random), 360.0)});
    }
    for (const Position& position : positions) {
        const auto indexed = index->nearest(position.latitude, position.longitude);
        const auto scanned = index->nearestByScan(position.latitude, position.longitude);
        for (std::size_t k = 0; k < indexed.size(); ++k) {
            if (indexed.size() != scanned.size() || indexed[k].place != scanned[k].place) {
                std::fprintf(stderr, "bench_nearby: the index and the scan disagree at %f %f\n", position.latitude,
                             position.longitude);
                return 1;
            }
        }
    }
    std::size_t sink = 0;
    std::vector<double> indexTimes;
    std::vector<double> scanTimes;
    for (int run = 0; run < runs; ++run) {
        indexTimes.push_back(
            timed(positions, sink, [&](const Position& p) { return index->nearest(p.latitude, p.longitude); }));
        scanTimes.push_back(
            timed(positions, sink, [&](const Position& p) { return index->nearestByScan(p.latitude, p.longitude); }));
    }
    std::printf("index_us %.3f\nscan_us %.3f\nmemory_kb %.1f\nairports %zu\n", median(indexTimes), median(scanTimes),
                static_cast<double>(index->memoryBytes()) / 1024.0, index->places().size());
    return sink == 0 ? 3 : 0;
}
