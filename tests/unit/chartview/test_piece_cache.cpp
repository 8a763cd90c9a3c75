#include "charts/view/PieceCache.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 RGB32 picture: 40,000 bytes.
constexpr qint64 PieceBytes = 40000;

QImage picture() {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

PieceKey key(int page, int column, qreal scale = 2.0) {
    return {page, 0, false, scaleKey(scale), QRect(column * 100, 0, 100, 100)};
}

TEST(PieceCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
    PieceCache cache(3 * PieceBytes);
    cache.insert(key(0, 0), picture(), false);
    cache.insert(key(0, 1), picture(), false);
    cache.insert(key(0, 2), picture(), false);
    cache.beginFrame();
    // Used again, the first piece is no longer the oldest.
    ASSERT_NE(cache.markInSight(key(0, 0)), nullptr);
    cache.beginFrame();
    cache.insert(key(0, 3), picture(), false);
    EXPECT_EQ(cache.bytes(), 3 * PieceBytes);
    EXPECT_TRUE(cache.contains(key(0, 0)));
    EXPECT_FALSE(cache.contains(key(0, 1)));
    EXPECT_TRUE(cache.contains(key(0, 2)));
    EXPECT_TRUE(cache.contains(key(0, 3)));
    // A smaller budget drops the oldest first.
    cache.beginFrame();
    cache.setBudget(PieceBytes);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.contains(key(0, 3)));
}

TEST(PieceCache, KeepsWhatIsInSightAndPreviewsLast) {
    PieceCache cache(2 * PieceBytes);
    const PieceKey preview = key(0, 0, 0.5);
    cache.insert(preview, picture(), true);
    cache.beginFrame();
    cache.insert(key(0, 1), picture(), false);
    cache.beginFrame();
    cache.insert(key(0, 2), picture(), false);
    // Over budget: the older piece goes before the preview, though the preview is older still.
    EXPECT_TRUE(cache.contains(preview));
    EXPECT_FALSE(cache.contains(key(0, 1)));
    EXPECT_TRUE(cache.contains(key(0, 2)));

    // Everything is in sight this frame: nothing goes, and the cache holds more than its budget.
    cache.beginFrame();
    ASSERT_NE(cache.markInSight(key(0, 2)), nullptr);
    ASSERT_NE(cache.markInSight(preview), nullptr);
    cache.insert(key(0, 3), picture(), false);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * PieceBytes);

    // The next frame needs one piece: the other piece goes first, then the preview.
    cache.beginFrame();
    ASSERT_NE(cache.markInSight(key(0, 3)), nullptr);
    cache.setBudget(2 * PieceBytes);
    EXPECT_TRUE(cache.contains(preview));
    EXPECT_FALSE(cache.contains(key(0, 2)));
    cache.setBudget(PieceBytes);
    EXPECT_FALSE(cache.contains(preview));
    EXPECT_TRUE(cache.contains(key(0, 3)));
    EXPECT_EQ(cache.bytes(), PieceBytes);
}

TEST(PieceCache, KeysTellScalesColoursAndTurnsApart) {
    PieceCache cache(10 * PieceBytes);
    cache.insert(key(0, 0, 2.0), picture(), false);
    EXPECT_TRUE(cache.contains(key(0, 0, 2.0000000001)));
    EXPECT_FALSE(cache.contains(key(0, 0, 2.001)));
    PieceKey night = key(0, 0, 2.0);
    night.night = true;
    EXPECT_FALSE(cache.contains(night));
    PieceKey turned = key(0, 0, 2.0);
    turned.rotation = 90;
    cache.insert(turned, QImage(), false);
    EXPECT_TRUE(cache.contains(turned));
    EXPECT_EQ(cache.piecesOf(0, 90).size(), 1);
    EXPECT_TRUE(cache.piecesOf(0, 90).first()->image.isNull());
    EXPECT_EQ(cache.piecesOf(0, 0).size(), 1);
    EXPECT_TRUE(cache.piecesOf(1, 0).isEmpty());
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0);
    EXPECT_EQ(cache.count(), 0);
}

} // namespace
