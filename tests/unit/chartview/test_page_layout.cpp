#include "charts/view/PageLayout.h"

#include <gtest/gtest.h>

namespace {

// Three pages: A5 portrait, A4 landscape, A5 portrait, at one pixel per point.
PageLayout threePages() {
    PageLayout layout;
    layout.setPages({{420, 595}, {842, 595}, {420, 595}});
    layout.setPixelsPerPoint(1.0);
    return layout;
}

TEST(PageLayout, PagesOneBelowTheOtherCentred) {
    PageLayout layout = threePages();
    layout.setViewWidth(600);
    // The widest page sets the content's width: 842 + 2 * 6.
    EXPECT_EQ(layout.contentSize(), QSize(854, 6 + 595 + 6 + 595 + 6 + 595 + 6));
    EXPECT_EQ(layout.pageRect(0), QRect(217, 6, 420, 595));
    EXPECT_EQ(layout.pageRect(1), QRect(6, 607, 842, 595));
    EXPECT_EQ(layout.pageRect(2), QRect(217, 1208, 420, 595));
    // Wider than the content, the view centres it.
    layout.setViewWidth(1000);
    EXPECT_EQ(layout.pageRect(1), QRect(79, 607, 842, 595));
}

TEST(PageLayout, TurnedAQuarterThePagesSwapTheirSides) {
    PageLayout layout = threePages();
    layout.setRotation(90);
    EXPECT_EQ(layout.pageRect(0).size(), QSize(595, 420));
    EXPECT_EQ(layout.pageRect(1).size(), QSize(595, 842));
    EXPECT_EQ(layout.turnedPoints(1), QSizeF(595, 842));
    EXPECT_EQ(layout.contentSize(), QSize(607, 6 + 420 + 6 + 842 + 6 + 420 + 6));
}

TEST(PageLayout, PagesAtAHeightAndPointsOnThem) {
    PageLayout layout = threePages();
    layout.setViewWidth(854);
    EXPECT_EQ(layout.pageAt(0), 0);
    EXPECT_EQ(layout.pageAt(600), 0);
    // The gap below a page counts as that page's.
    EXPECT_EQ(layout.pageAt(606), 0);
    EXPECT_EQ(layout.pageAt(607), 1);
    EXPECT_EQ(layout.pageAt(5000), 2);
    layout.setPixelsPerPoint(2.0);
    // Page 1 starts at 6 + 1190 + 6 = 1202, 6 from the left.
    EXPECT_EQ(layout.pointOn(1, QPointF(206, 1402)), QPointF(100, 100));
    EXPECT_EQ(layout.contentOf(1, QPointF(100, 100)), QPointF(206, 1402));
}

TEST(PageLayout, PointsOfTheUnturnedPageOnTheTurnedOne) {
    // Page 1 is 842 points wide and 595 high; the point 100 from its left and 40 from its top.
    const struct {
        int rotation;
        QPointF turned;
    } rows[] = {{0, {100, 40}}, {90, {555, 100}}, {180, {742, 555}}, {270, {40, 742}}};
    for (const auto& row : rows) {
        PageLayout layout = threePages();
        layout.setRotation(row.rotation);
        EXPECT_EQ(layout.turnedPoint(1, QPointF(100, 40)), row.turned) << row.rotation;
        EXPECT_EQ(layout.unturnedPoint(1, row.turned), QPointF(100, 40)) << row.rotation;
    }
}

TEST(PageLayout, FittingZooms) {
    const PageLayout layout = threePages();
    // The widest page, 842 points, into 854 - 12 pixels.
    EXPECT_DOUBLE_EQ(layout.fitWidth(854), 1.0);
    // The tallest page, 595 points, into 607 - 12 pixels; then the widest into 433 - 12.
    EXPECT_DOUBLE_EQ(layout.fitPage({2000, 607}), 1.0);
    EXPECT_DOUBLE_EQ(layout.fitPage({433, 2000}), 0.5);
}

} // namespace
