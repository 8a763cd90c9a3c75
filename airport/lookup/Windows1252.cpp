/*
 * Converts between Windows-1252 bytes and UTF-16, one unit per byte. Bytes below 0x80 and from
 * 0xA0 up map to the same code point, and the 32 bytes between use the HighControls table in both
 * directions.
 */
#include "airport/lookup/Windows1252.h"

#include <array>

namespace {

// 0x80..0x9F, where Windows-1252 differs from Latin-1. The five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) keep their Latin-1 control characters.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

namespace Windows1252 {

void decode(std::string_view bytes, char16_t* out) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = (b >= 0x80 && b <= 0x9F) ? HighControls[b - 0x80] : char16_t{b};
    }
}

bool encode(std::u16string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (const char16_t u : text) {
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out.push_back(static_cast<char>(u));
            continue;
        }
        bool found = false;
        // Reverse lookup by a linear search of the 32 entries; a hit at index i gives byte 0x80 +
        // i, so the entry at index 10 gives 0x8A.
        for (std::size_t i = 0; i < HighControls.size(); ++i) {
            if (HighControls[i] == u) {
                out.push_back(static_cast<char>(0x80 + i));
                found = true;
                break;
            }
        }
        if (!found) {
            // out keeps the bytes of the characters before the one that has no byte.
            return false;
        }
    }
    return true;
}

} // namespace Windows1252
