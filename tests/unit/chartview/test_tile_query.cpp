/*
 * Checks that TileQuery::wanted turns a Camera's view of three stacked pages into the tile jobs
 * the cache lacks, in order. Sharp tiles come first, the page nearest the view's middle first,
 * each clipped to its page and here rounded out to multiples of 64 pixels; the missing previews
 * follow. Tiles of another scale or colour do not count, and failed pages are skipped. A second
 * test checks that the query marks what it finds, so an over-budget cache keeps it.
 */
#include "charts/view/TileQuery.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Three pages of 600 x 800 points at half a pixel a point (a zoom of 0.5 on a 72 dpi screen): 300 x
// 400 pixels each, in a view of 312 x 300 pixels, at x 6 and y 6, 412 and 818; the view's top left
// at `topLeft` of the content.
Camera threePages(QPoint topLeft) {
    Camera camera(72);
    camera.setArea(QSize(312, 300), 0);
    camera.open({QSizeF(600, 800), QSizeF(600, 800), QSizeF(600, 800)},
                ChartPlace{ChartPlace::Zoom::Custom, 0.5, 0, 0, QPointF()});
    camera.scrollTo(topLeft);
    return camera;
}

TileJob sharp(int page, QRect rect, bool night = false) {
    // Rotation 0 at the camera's 0.5 pixels a point; the trailing false marks a sharp tile, as
    // job.preview reads it below.
    return {{page, 0, night, scaleKey(0.5), rect}, false};
}

// A page's preview: 384 pixels down its longer side, 0.48 pixels a point.
TileJob preview(int page, bool night = false) {
    return {{page, 0, night, scaleKey(0.48), QRect(0, 0, 288, 384)}, true};
}

QImage picture(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

struct Situation {
    std::string name;
    // What the cache holds.
    QList<TileJob> cached;
    QRect inSight;
    bool night;
    QSet<int> failed;
    QList<TileJob> expected;
};

TEST(TileQuery, AsksForWhatIsMissingInSightThePageNearestTheMiddleFirst) {
    // At 0.25 this covers all of page 0, yet at 0.5 it counts for nothing: the sharp tile is
    // wanted again, but the cached preview is not.
    const TileKey oldScale{0, 0, false, scaleKey(0.25), QRect(0, 0, 150, 200)};
    // Across two pages the sight spans content rows 300 to 600. Page 1, at 412 to 812, needs rows
    // 0 to 188, rounded to 192. Page 0, at 6 to 406, needs rows 294 to 400, widened to start at
    // 256. The middle row, 450, is 38 from page 1 and 44 from page 0, so page 1 leads.
    const std::vector<Situation> situations{
        {"after an open: the top of page 1, then its preview",
         {},
         QRect(0, 0, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)}},
        {"across two pages: the second, nearer the middle, first",
         {},
         QRect(0, 300, 312, 300),
         false,
         {},
         {sharp(1, QRect(0, 0, 300, 192)), sharp(0, QRect(0, 256, 300, 144)), preview(0), preview(1)}},
        {"after a zoom: a tile at the old scale does not count",
         {{oldScale, false}, preview(0)},
         QRect(0, 0, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 0, 300, 320))}},
        {"after a drag down: only the rows newly in sight",
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)},
         QRect(0, 40, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 320, 300, 64))}},
        {"at rest: nothing", {sharp(0, QRect(0, 0, 300, 320)), preview(0)}, QRect(0, 0, 312, 300), false, {}, {}},
        {"night colours: the day's tiles do not count",
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)},
         QRect(0, 0, 312, 300),
         true,
         {},
         {sharp(0, QRect(0, 0, 300, 320), true), preview(0, true)}},
        {"a page that cannot be rendered: nothing of it",
         {},
         QRect(0, 300, 312, 300),
         false,
         {0},
         {sharp(1, QRect(0, 0, 300, 192)), preview(1)}},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        // Far above these few tiles, so no insert drops anything.
        TileCache cache(100'000'000);
        for (const TileJob& job : situation.cached) {
            cache.insert(job.key, picture(job.key.rect.size()), job.preview);
        }
        const Camera camera = threePages(situation.inSight.topLeft());
        // Guards the situation's own numbers, so a wrong tile list points at the query and not at
        // the camera.
        ASSERT_EQ(camera.sight(), situation.inSight);
        const QList<TileJob> wanted = TileQuery::wanted(camera, 1.0, situation.night, situation.failed, cache);
        EXPECT_EQ(wanted, situation.expected);
    }
}

TEST(TileQuery, TilesInSightAreKeptWhileTheSightLasts) {
    // A one-byte budget: any picture puts the cache over it.
    TileCache cache(1);
    const TileJob seen = sharp(0, QRect(0, 0, 300, 320));
    cache.insert(seen.key, picture(seen.key.rect.size()), false);
    cache.insert(preview(0).key, picture(QSize(288, 384)), true);
    // A new sight begins; the query then marks page 0's sharp tile and preview, and its returned
    // list is not needed.
    cache.beginSight();
    TileQuery::wanted(threePages(QPoint(0, 0)), 1.0, false, {}, cache);
    // Over its budget, the cache still keeps what is in sight.
    cache.insert(preview(2).key, picture(QSize(288, 384)), true);
    EXPECT_TRUE(cache.contains(seen.key));
    EXPECT_TRUE(cache.contains(preview(0).key));
}

} // namespace
