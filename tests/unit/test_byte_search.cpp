#include "airport/ByteSearch.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

qsizetype naiveIndexOf(const QByteArray& haystack, const QByteArray& needle) {
    if (needle.isEmpty()) {
        return -1;
    }
    const auto found = std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end());
    return found == haystack.end() ? -1 : found - haystack.begin();
}

TEST(ByteSearch, FindsTheFirstOccurrenceAtEveryPlaceOfABlock) {
    // The search looks at 16 bytes at a time: put the needle at every offset around two blocks
    // and at the very end, with near misses (first and last byte right, middle wrong) before it.
    const QByteArray needle = "NQKX";
    for (int at = 0; at <= 40; ++at) {
        for (int tail = 0; tail <= 17; ++tail) {
            QByteArray haystack(at, '.');
            for (qsizetype i = 0; i + 4 <= at; i += 5) {
                haystack.replace(i, 4, "NQQX");
            }
            haystack += needle + QByteArray(tail, '.') + needle;
            EXPECT_EQ(ByteSearch::indexOf(haystack, needle), at) << "at " << at << " tail " << tail;
        }
    }
}

TEST(ByteSearch, EdgeCases) {
    EXPECT_EQ(ByteSearch::indexOf("ABC", ""), -1);
    EXPECT_EQ(ByteSearch::indexOf("", "A"), -1);
    EXPECT_EQ(ByteSearch::indexOf("AB", "ABC"), -1);
    EXPECT_EQ(ByteSearch::indexOf("ABC", "ABC"), 0);
    EXPECT_EQ(ByteSearch::indexOf(QByteArray(31, 'A') + "B", "B"), 31);
    EXPECT_EQ(ByteSearch::indexOf(QByteArray(40, 'A'), "AAB"), -1);
    // Bytes above 127 compare as the same bytes.
    EXPECT_EQ(ByteSearch::indexOf(QByteArray(20, 'x') + "\xdc\x8a", "\xdc\x8a"), 20);
}

TEST(ByteSearch, AgreesWithAPlainSearchOnRandomText) {
    // A small alphabet makes matches and near misses common.
    QRandomGenerator random(1297);
    for (int round = 0; round < 3000; ++round) {
        QByteArray haystack(random.bounded(0, 90), Qt::Uninitialized);
        for (char& byte : haystack) {
            byte = "ABC|\r"[random.bounded(5)];
        }
        QByteArray needle(random.bounded(1, 7), Qt::Uninitialized);
        for (char& byte : needle) {
            byte = "ABC|\r"[random.bounded(5)];
        }
        ASSERT_EQ(ByteSearch::indexOf(haystack, needle), naiveIndexOf(haystack, needle))
            << haystack.toStdString() << " / " << needle.toStdString();
    }
}

} // namespace
