#include "airport/lookup/ByteSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

constexpr std::size_t None = std::string_view::npos;

std::size_t naiveIndexOf(const std::string& haystack, const std::string& needle) {
    if (needle.empty()) {
        return None;
    }
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return found == haystack.end() ? None : static_cast<std::size_t>(found - haystack.begin());
}

TEST(ByteSearch, FindsTheFirstOccurrenceAtEveryPlaceOfABlock) {
    // The search looks at 64 bytes at a time, as four blocks of 16: put the needle at every offset
    // of two such runs and the rest after them, and at the very end, with near misses (first and
    // last byte right, middle wrong) before it.
    const std::string needle = "NQKX";
    for (std::size_t at = 0; at <= 140; ++at) {
        for (std::size_t tail = 0; tail <= 65; ++tail) {
            std::string haystack(at, '.');
            for (std::size_t i = 0; i + 4 <= at; i += 5) {
                haystack.replace(i, 4, "NQQX");
            }
            haystack += needle + std::string(tail, '.') + needle;
            EXPECT_EQ(ByteSearch::indexOf(haystack, needle), at) << "at " << at << " tail " << tail;
        }
    }
}

TEST(ByteSearch, EdgeCases) {
    EXPECT_EQ(ByteSearch::indexOf("ABC", ""), None);
    EXPECT_EQ(ByteSearch::indexOf("", "A"), None);
    EXPECT_EQ(ByteSearch::indexOf("AB", "ABC"), None);
    EXPECT_EQ(ByteSearch::indexOf("ABC", "ABC"), 0u);
    EXPECT_EQ(ByteSearch::indexOf(std::string(31, 'A') + "B", "B"), 31u);
    EXPECT_EQ(ByteSearch::indexOf(std::string(40, 'A'), "AAB"), None);
    // Bytes above 127 compare as the same bytes.
    EXPECT_EQ(ByteSearch::indexOf(std::string(20, 'x') + "\xdc\x8a", "\xdc\x8a"), 20u);
}

TEST(ByteSearch, AgreesWithAPlainSearchOnRandomText) {
    // A small alphabet makes matches and near misses common.
    std::mt19937 random(1297);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const auto text = [&](int low, int high) {
        std::string bytes(static_cast<std::size_t>(pick(low, high)), '\0');
        for (char& byte : bytes) {
            byte = "ABC|\r"[pick(0, 4)];
        }
        return bytes;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string haystack = text(0, 89);
        const std::string needle = text(1, 6);
        ASSERT_EQ(ByteSearch::indexOf(haystack, needle), naiveIndexOf(haystack, needle)) << haystack << " / " << needle;
    }
}

} // namespace
