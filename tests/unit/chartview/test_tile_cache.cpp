#include "charts/view/TileCache.h"

#include <gtest/gtest.h>

namespace {

// A 100 x 100 RGB32 picture: 40,000 bytes.
constexpr qint64 TileBytes = 40000;

QImage picture() {
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

TileKey key(int page, int column, qreal scale = 2.0) {
    return {page, 0, false, scaleKey(scale), QRect(column * 100, 0, 100, 100)};
}

TEST(TileCache, DropsTheLeastRecentlyUsedBeyondItsBudget) {
    TileCache cache(3 * TileBytes);
    cache.insert(key(0, 0), picture(), false);
    cache.insert(key(0, 1), picture(), false);
    cache.insert(key(0, 2), picture(), false);
    cache.beginSight();
    // Used again, the first tile is no longer the oldest.
    ASSERT_NE(cache.markInSight(key(0, 0)), nullptr);
    cache.beginSight();
    cache.insert(key(0, 3), picture(), false);
    EXPECT_EQ(cache.bytes(), 3 * TileBytes);
    EXPECT_TRUE(cache.contains(key(0, 0)));
    EXPECT_FALSE(cache.contains(key(0, 1)));
    EXPECT_TRUE(cache.contains(key(0, 2)));
    EXPECT_TRUE(cache.contains(key(0, 3)));
    // A smaller budget drops the oldest first.
    cache.beginSight();
    cache.setBudget(TileBytes);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_TRUE(cache.contains(key(0, 3)));
}

TEST(TileCache, KeepsWhatIsInSightAndPreviewsLast) {
    TileCache cache(2 * TileBytes);
    const TileKey preview = key(0, 0, 0.5);
    cache.insert(preview, picture(), true);
    cache.beginSight();
    cache.insert(key(0, 1), picture(), false);
    cache.beginSight();
    cache.insert(key(0, 2), picture(), false);
    // Over budget: the older tile goes before the preview, though the preview is older still.
    EXPECT_TRUE(cache.contains(preview));
    EXPECT_FALSE(cache.contains(key(0, 1)));
    EXPECT_TRUE(cache.contains(key(0, 2)));

    // Everything is in sight this frame: nothing goes, and the cache holds more than its budget.
    cache.beginSight();
    ASSERT_NE(cache.markInSight(key(0, 2)), nullptr);
    ASSERT_NE(cache.markInSight(preview), nullptr);
    cache.insert(key(0, 3), picture(), false);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_EQ(cache.bytes(), 3 * TileBytes);

    // The next frame needs one tile: the other tile goes first, then the preview.
    cache.beginSight();
    ASSERT_NE(cache.markInSight(key(0, 3)), nullptr);
    cache.setBudget(2 * TileBytes);
    EXPECT_TRUE(cache.contains(preview));
    EXPECT_FALSE(cache.contains(key(0, 2)));
    cache.setBudget(TileBytes);
    EXPECT_FALSE(cache.contains(preview));
    EXPECT_TRUE(cache.contains(key(0, 3)));
    EXPECT_EQ(cache.bytes(), TileBytes);
}

TEST(TileCache, KeysTellScalesColoursAndTurnsApart) {
    TileCache cache(10 * TileBytes);
    cache.insert(key(0, 0, 2.0), picture(), false);
    EXPECT_TRUE(cache.contains(key(0, 0, 2.0000000001)));
    EXPECT_FALSE(cache.contains(key(0, 0, 2.001)));
    TileKey night = key(0, 0, 2.0);
    night.night = true;
    EXPECT_FALSE(cache.contains(night));
    TileKey turned = key(0, 0, 2.0);
    turned.rotation = 90;
    cache.insert(turned, QImage(), false);
    EXPECT_TRUE(cache.contains(turned));
    EXPECT_EQ(cache.tilesOf(0, 90).size(), 1);
    EXPECT_TRUE(cache.tilesOf(0, 90).first()->image.isNull());
    EXPECT_EQ(cache.tilesOf(0, 0).size(), 1);
    EXPECT_TRUE(cache.tilesOf(1, 0).isEmpty());
    cache.clear();
    EXPECT_EQ(cache.bytes(), 0);
    EXPECT_EQ(cache.count(), 0);
}

} // namespace
