#include "airport/lookup/ByteSearch.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::size_t Lanes = 16;
// 16 bytes compared at once; the compiler turns the operations into vector instructions where the
// machine has them.
using Block = char __attribute__((vector_size(Lanes)));
// What comparing two blocks gives: all ones in a lane where they are equal, else zero.
using Mask = signed char __attribute__((vector_size(Lanes)));
// Four blocks are tested together, so the loop branches once in 64 bytes.
constexpr std::size_t Stride = 4 * Lanes;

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

bool anySet(Mask block) {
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
    // Lanes where a candidate start has the needle's first byte and, span bytes on, its last.
    const auto candidates = [&](std::size_t at) {
        return (load(data + at) == firstByte) & (load(data + at + span) == lastByte);
    };
    std::size_t start = 0;
    for (; start + Stride - 1 <= last; start += Stride) {
        if (!anySet(candidates(start) | candidates(start + Lanes) | candidates(start + 2 * Lanes) |
                    candidates(start + 3 * Lanes))) {
            continue;
        }
        for (std::size_t at = start; at < start + Stride; ++at) {
            if (data[at] == needle.front() && data[at + span] == needle.back() && matchesAt(data + at, needle)) {
                return at;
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
