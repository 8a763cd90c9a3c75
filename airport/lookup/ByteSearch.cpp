#include "airport/lookup/ByteSearch.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t Lanes = 16;
// 16 bytes compared at once; the compiler turns the operations into vector instructions where the
// machine has them.
using Block = char __attribute__((vector_size(Lanes)));

Block load(const char* bytes) {
    Block block;
    std::memcpy(&block, bytes, sizeof block);
    return block;
}

Block splat(char byte) {
    Block block;
    for (std::size_t lane = 0; lane < Lanes; ++lane) {
        block[lane] = byte;
    }
    return block;
}

bool anySet(Block block) {
    std::uint64_t halves[2];
    std::memcpy(halves, &block, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

bool matchesAt(const char* at, std::string_view needle) {
    return std::memcmp(at, needle.data(), needle.size()) == 0;
}

} // namespace

namespace ByteSearch {

std::size_t indexOf(std::string_view haystack, std::string_view needle) {
    if (needle.empty() || haystack.size() < needle.size()) {
        return std::string_view::npos;
    }
    const std::size_t span = needle.size() - 1;
    const char* const data = haystack.data();
    // Candidate starts are 0 .. last.
    const std::size_t last = haystack.size() - needle.size();
    const Block firstByte = splat(needle.front());
    const Block lastByte = splat(needle.back());
    std::size_t start = 0;
    for (; start + Lanes - 1 <= last; start += Lanes) {
        const Block both = (load(data + start) == firstByte) & (load(data + start + span) == lastByte);
        if (!anySet(both)) {
            continue;
        }
        for (std::size_t lane = 0; lane < Lanes; ++lane) {
            if (both[lane] && matchesAt(data + start + lane, needle)) {
                return start + lane;
            }
        }
    }
    for (; start <= last; ++start) {
        if (matchesAt(data + start, needle)) {
            return start;
        }
    }
    return std::string_view::npos;
}

} // namespace ByteSearch
