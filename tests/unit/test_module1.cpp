/*
 * Checks that UpperCaseKey turns only 'a' to 'z' into capitals, returning the new key and writing
 * it back.
 */
#include "app/Module1.h"

#include <gtest/gtest.h>

namespace {

TEST(UpperCaseKey, CapitalisesOnlyAToZInPlace) {
    // 96 and 123 lie just outside 'a' and 'z'.
    const std::pair<qint16, qint16> cases[] = {{'a', 'A'}, {'z', 'Z'}, {'m', 'M'}, {'A', 'A'}, {'5', '5'},
                                               {8, 8},     {96, 96},   {123, 123}, {233, 233}, {-1, -1}};
    for (const auto& [typed, expected] : cases) {
        qint16 key = typed;
        EXPECT_EQ(Module1::UpperCaseKey(key), expected) << typed;
        EXPECT_EQ(key, expected) << typed;
    }
}

} // namespace
