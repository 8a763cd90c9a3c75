// Input: the bytes of an airports.txt. Every airport indexed has a position in range and a code of
// four bytes; the index finds what a scan of every airport finds, at the first airport's place and
// off it.
#include "airport/nearby/AirportIndex.h"
#include "tests/support/StringSource.h"

#include <cstdint>
#include <cstdlib>

namespace {

void sameAsScan(const AirportIndex& index, double latitude, double longitude) {
    const auto indexed = index.nearest(latitude, longitude, 3);
    const auto scanned = index.nearestByScan(latitude, longitude, 3);
    if (indexed.size() != scanned.size()) {
        std::abort();
    }
    for (std::size_t k = 0; k < indexed.size(); ++k) {
        if (indexed[k].place != scanned[k].place) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StringSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::optional<AirportIndex> index = AirportIndex::read(source);
    if (!index) {
        std::abort();
    }
    for (const AirportPlace& place : index->places()) {
        if (place.code.size() != 4 || !(std::abs(place.latitude) <= 90) || !(std::abs(place.longitude) <= 180)) {
            std::abort();
        }
    }
    if (!index->places().empty()) {
        const AirportPlace& first = index->places().front();
        sameAsScan(*index, first.latitude, first.longitude);
        sameAsScan(*index, -first.latitude, first.longitude + 179.5);
    }
    return 0;
}
