#include "charts/view/PieceGeometry.h"

#include <gtest/gtest.h>

namespace {

struct CellsCase {
    const char* name;
    QSizeF points;
    qreal zoom;
    int rotation;
    qreal ratio;
    QRect inSight;
    QSize pieceSize;
    QList<QPoint> cells;
};

// Pixels per point at zoom 1 on a 96 dpi screen.
constexpr qreal Screen = 96.0 / 72.0;

// An A5 page (420 x 595 points) and a landscape A4 one; the region in sight in logical pixels of
// the turned page, scaled by the device pixel ratio as the view does.
const CellsCase Cells[] = {
    // 560 x 793 device pixels: one 512-piece column and a half.
    {"fit, whole page", {420, 595}, 1.0, 0, 1.0, {0, 0, 560, 793}, {512, 512}, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
    {"fit, top left only", {420, 595}, 1.0, 0, 1.0, {0, 0, 400, 300}, {512, 512}, {{0, 0}}},
    // At 800 % the page is 4480 x 6347; a 500 x 500 view at 3000, 3000 meets four pieces, the one
    // holding the centre first.
    {"800 %, middle", {420, 595}, 8.0, 0, 1.0, {3000, 3000, 500, 500}, {512, 512}, {{6, 6}, {6, 5}, {5, 6}, {5, 5}}},
    // Turned a quarter, the page is 793 wide and 560 high.
    {"turned 90, bottom right", {420, 595}, 1.0, 90, 1.0, {600, 400, 193, 160}, {512, 512}, {{1, 1}, {1, 0}}},
    {"turned 270, wider than high", {420, 595}, 1.0, 270, 1.0, {0, 0, 793, 100}, {512, 512}, {{0, 0}, {1, 0}}},
    // A device pixel ratio of 2 doubles the page and the region alike.
    {"dpr 2", {420, 595}, 1.0, 0, 2.0, {0, 0, 300, 300}, {512, 512}, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
    {"dpr 1.5, 1600 %", {842, 595}, 16.0, 180, 1.5, {10000, 100, 300, 200}, {1024, 768}, {{14, 0}, {15, 0}}},
    {"outside the page", {420, 595}, 1.0, 0, 1.0, {600, 900, 100, 100}, {512, 512}, {}},
};

TEST(PieceGeometry, CellsInSightNearestFirst) {
    for (const CellsCase& c : Cells) {
        SCOPED_TRACE(c.name);
        const QSize page = PieceGeometry::turnedPageSize(c.points, c.zoom * Screen * c.ratio, c.rotation);
        const QRect region(c.inSight.topLeft() * c.ratio, c.inSight.size() * c.ratio);
        EXPECT_EQ(PieceGeometry::cellsInSight(region, page, c.pieceSize), c.cells);
    }
}

TEST(PieceGeometry, TurnedPageSizes) {
    EXPECT_EQ(PieceGeometry::turnedPageSize({420, 595}, Screen, 0), QSize(560, 793));
    EXPECT_EQ(PieceGeometry::turnedPageSize({420, 595}, Screen, 90), QSize(793, 560));
    EXPECT_EQ(PieceGeometry::turnedPageSize({420, 595}, Screen, -90), QSize(793, 560));
    EXPECT_EQ(PieceGeometry::turnedPageSize({420, 595}, Screen * 2, 180), QSize(1120, 1587));
    EXPECT_EQ(PieceGeometry::normalisedRotation(450), 90);
    EXPECT_EQ(PieceGeometry::normalisedRotation(-90), 270);
}

TEST(PieceGeometry, CellsAreCutToThePage) {
    EXPECT_EQ(PieceGeometry::cellRect({1, 1}, {560, 793}, {512, 512}), QRect(512, 512, 48, 281));
    EXPECT_EQ(PieceGeometry::cellRect({0, 0}, {560, 793}, {512, 512}), QRect(0, 0, 512, 512));
}

TEST(PieceGeometry, UnturnedRectangles) {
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
        EXPECT_EQ(PieceGeometry::unturnedRect({10, 20, 30, 40}, c.turned, c.rotation), c.unturned);
    }
}

TEST(PieceGeometry, PiecesAboutTheViewportsSize) {
    EXPECT_EQ(PieceGeometry::pieceSizeFor({490, 517}), QSize(512, 640));
    EXPECT_EQ(PieceGeometry::pieceSizeFor({100, 50}), QSize(256, 256));
    EXPECT_EQ(PieceGeometry::pieceSizeFor({980, 1034}), QSize(1024, 1152));
}

} // namespace
