#include "charts/view/TileGeometry.h"

#include <gtest/gtest.h>

namespace {

// Pixels per point at zoom 1 on a 96 dpi screen.
constexpr qreal Screen = 96.0 / 72.0;

struct TileCase {
    const char* name;
    QSizeF points;
    qreal zoom;
    int rotation;
    qreal ratio;
    // The region in sight in logical pixels of the turned page, and what tiles at this scale
    // already cover, in device pixels.
    QRect inSight;
    QRegion covered;
    QRect tile;
};

// An A5 page (420 x 595 points) and a landscape A4 one, on a grid of 64 device pixels.
const TileCase Tiles[] = {
    // At fit width on a 96 dpi screen the A5 page is 560 x 793.
    {"whole page in sight", {420, 595}, 1.0, 0, 1.0, {0, 0, 560, 793}, {}, {0, 0, 560, 793}},
    {"top left, widened to the grid", {420, 595}, 1.0, 0, 1.0, {10, 10, 300, 200}, {}, {0, 0, 320, 256}},
    // At 800 % the page is 4480 x 6347: the tile is the region in sight, on the grid.
    {"800 %, middle", {420, 595}, 8.0, 0, 1.0, {3000, 3000, 500, 500}, {}, {2944, 2944, 576, 576}},
    // Scrolled down by 100 pixels over a tile that showed the view before: only the strip below.
    {"scrolled down",
     {420, 595},
     8.0,
     0,
     1.0,
     {3000, 3100, 500, 500},
     QRegion(2944, 2944, 576, 576),
     {2944, 3520, 576, 128}},
    {"all covered", {420, 595}, 8.0, 0, 1.0, {3000, 3000, 500, 500}, QRegion(2900, 2900, 700, 700), {}},
    // Turned a quarter, the page is 793 wide and 560 high; the tile stops at the page's edges.
    {"turned 90, bottom right", {420, 595}, 1.0, 90, 1.0, {600, 400, 300, 300}, {}, {576, 384, 217, 176}},
    // A device pixel ratio of 2 doubles the page and the region alike.
    {"dpr 2", {420, 595}, 1.0, 0, 2.0, {100, 100, 300, 300}, {}, {192, 192, 640, 640}},
    {"dpr 1.5, 1600 %, turned 180", {842, 595}, 16.0, 180, 1.5, {10000, 100, 300, 200}, {}, {14976, 128, 512, 384}},
    {"outside the page", {420, 595}, 1.0, 0, 1.0, {600, 900, 100, 100}, {}, {}},
};

TEST(TileGeometry, OneTileForWhatIsMissingInSight) {
    for (const TileCase& c : Tiles) {
        SCOPED_TRACE(c.name);
        const QSize page = TileGeometry::turnedPageSize(c.points, c.zoom * Screen * c.ratio, c.rotation);
        const QRect region(c.inSight.topLeft() * c.ratio, c.inSight.size() * c.ratio);
        EXPECT_EQ(TileGeometry::missingTile(region, page, c.covered, 64), c.tile);
    }
}

TEST(TileGeometry, TurnedPageSizes) {
    EXPECT_EQ(TileGeometry::turnedPageSize({420, 595}, Screen, 0), QSize(560, 793));
    EXPECT_EQ(TileGeometry::turnedPageSize({420, 595}, Screen, 90), QSize(793, 560));
    EXPECT_EQ(TileGeometry::turnedPageSize({420, 595}, Screen, -90), QSize(793, 560));
    EXPECT_EQ(TileGeometry::turnedPageSize({420, 595}, Screen * 2, 180), QSize(1120, 1587));
    EXPECT_EQ(TileGeometry::normalisedRotation(450), 90);
    EXPECT_EQ(TileGeometry::normalisedRotation(-90), 270);
}

TEST(TileGeometry, UnturnedRectangles) {
    // A 300 x 200 unturned page; the turned page's rectangle at 10, 20, 30 x 40.
    struct Case {
        int rotation;
        QSize turned;
        QRect unturned;
    };
    const Case cases[] = {
        {0, {300, 200}, {10, 20, 30, 40}},
        // Turned clockwise a quarter: the unturned page's left edge is the turned page's top.
        {90, {200, 300}, {20, 160, 40, 30}},
        {180, {300, 200}, {260, 140, 30, 40}},
        {270, {200, 300}, {240, 10, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        EXPECT_EQ(TileGeometry::unturnedRect({10, 20, 30, 40}, c.turned, c.rotation), c.unturned);
    }
}

} // namespace
