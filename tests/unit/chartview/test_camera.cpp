/*
 * Checks that Camera keeps the reader's place through zoom, turn, view size, page size and
 * document changes, and maps view points to page points and back. Each check builds a fresh camera
 * with opened(), makes a few calls, and compares the zoom, scroll, visible size, current page and
 * the ChartPlace the camera reports. The place names a page and a page point, so it can be given
 * back to open() on reopening.
 */
#include "charts/view/Camera.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Three pages of 600 x 800 points on a 72 dpi screen (a zoom of 1 is a pixel a point), in a view of
// 612 x 400 pixels with a bar across of 15: at fit width a pixel a point, the pages at x 6 and y 6,
// 812 and 1618, the content 612 x 2424.
const QList<QSizeF> Pages{QSizeF(600, 800), QSizeF(600, 800), QSizeF(600, 800)};
// The horizontal bar's thickness: once the zoomed content is wider than 612, the view loses this
// much height, so 400 becomes 385.
constexpr int AcrossBar = 15;

// The starting zoom is 1 because fit width gives (612 - 2 * 6) / 600 = 1.
Camera opened() {
    Camera camera(72);
    camera.setArea(QSize(612, 400), AcrossBar);
    camera.open(Pages, std::nullopt);
    return camera;
}

struct Situation {
    std::string name;
    std::function<void(Camera&)> steps;
    qreal zoom;
    QPoint scroll;
    QSize view;
    int currentPage;
    ChartPlace place;
};

TEST(Camera, KeepsTheUsersPlaceThroughEveryChange) {
    using Zoom = ChartPlace::Zoom;
    // For setZoom(40), the zoom stops at 16, and the page point at the old view's middle, (300,
    // 194), stays under (306, 200). That makes scroll x 6 + 300 * 16 - 306 = 4500 and place x
    // (4500 - 6) / 16 = 280.875. Scrolling to 100000 stops at 2424 - 400 = 2024, which is 406 into
    // page 2 (page 2 starts at 1618).
    const std::vector<Situation> situations{
        {"a chart never seen: the top of its first page, its edge in sight, at fit width",
         [](Camera&) {},
         1.0,
         QPoint(0, 0),
         QSize(612, 400),
         0,
         {Zoom::FitWidth, 1.0, 0, 0, QPointF(0, -6)}},
        {"a zoom around a point keeps that point under it; the bar across takes from the height",
         [](Camera& camera) { camera.zoomAround(2.0, QPointF(306, 200)); },
         2.0,
         QPoint(300, 194),
         QSize(612, 385),
         0,
         {Zoom::Custom, 2.0, 0, 0, QPointF(147, 94)}},
        {"fit width after a zoom keeps the point at the top left",
         [](Camera& camera) {
             // View (306, 200) is page point (300, 194). At zoom 2 that point is at content (606,
             // 394), so the scroll is (300, 194) and the place is ((300 - 6) / 2, (194 - 6) / 2) =
             // (147, 94). Fit width then puts 94 back at 6 + 94 = 100.
             camera.zoomAround(2.0, QPointF(306, 200));
             camera.fitWidth();
         },
         1.0,
         QPoint(0, 100),
         QSize(612, 400),
         0,
         {Zoom::FitWidth, 1.0, 0, 0, QPointF(147, 94)}},
        {"a zoom beyond the largest stops there",
         [](Camera& camera) { camera.setZoom(40); },
         16.0,
         QPoint(4500, 2910),
         QSize(612, 385),
         0,
         {Zoom::Custom, 16.0, 0, 0, QPointF(280.875, 181.5)}},
        {"a quarter turn: the current page's top, the pages turned and fitted again",
         [](Camera& camera) {
             // Content 900 is 88 points into page 1, so page 1 becomes current. Turned, the pages
             // are 800 wide, so fit width gives 600 / 800 = 0.75. The scroll goes to page 1's top,
             // 6 + 450 + 6 - 6 = 456, and the 88 is not kept.
             camera.scrollTo(QPoint(0, 900));
             camera.rotate();
         },
         0.75,
         QPoint(0, 456),
         QSize(612, 400),
         1,
         {Zoom::FitWidth, 0.75, 90, 1, QPointF(0, -8)}},
        {"a narrower view at fit width keeps the place, the pages smaller",
         [](Camera& camera) {
             // Here the 88 points are kept. At (312 - 12) / 600 = 0.5, page 1 starts at 6 + 400 +
             // 6 = 412, and 412 + 88 * 0.5 = 456.
             camera.scrollTo(QPoint(0, 900));
             camera.setArea(QSize(312, 400), AcrossBar);
         },
         0.5,
         QPoint(0, 456),
         QSize(312, 400),
         1,
         {Zoom::FitWidth, 0.5, 0, 1, QPointF(-6, 88)}},
        {"fit page: the current page whole, at its top",
         [](Camera& camera) {
             // Fit page fits an 800-point page into 400 - 12 pixels, so the zoom is 388 / 800 =
             // 0.485. It then goes to page 2's top: 6 + 2 * (388 + 6) - 6 = 788.
             camera.scrollTo(QPoint(0, 1700));
             camera.fitPage();
         },
         0.485,
         QPoint(0, 788),
         QSize(612, 400),
         2,
         {Zoom::FitPage, 0.485, 0, 2, QPointF(0, -6 / 0.485)}},
        {"the end of the scroll is the last page",
         [](Camera& camera) { camera.scrollTo(QPoint(0, 100000)); },
         1.0,
         QPoint(0, 2024),
         QSize(612, 400),
         2,
         {Zoom::FitWidth, 1.0, 0, 2, QPointF(-6, 406)}},
        {"a page asked for by number: its top",
         [](Camera& camera) { camera.goToPage(1); },
         1.0,
         QPoint(0, 806),
         QSize(612, 400),
         1,
         {Zoom::FitWidth, 1.0, 0, 1, QPointF(0, -6)}},
        {"a page that does not exist: nothing moves",
         [](Camera& camera) { camera.goToPage(3); },
         1.0,
         QPoint(0, 0),
         QSize(612, 400),
         0,
         {Zoom::FitWidth, 1.0, 0, 0, QPointF(0, -6)}},
        {"a kept place on reopening: its zoom, turn, page and point",
         [](Camera& camera) {
             // At zoom 2, page 1 starts at 6 + 1600 + 6 = 1612, so page point (100, 50) is shown
             // at scroll (6 + 200, 1612 + 100).
             camera.open(Pages, ChartPlace{Zoom::Custom, 2.0, 0, 1, QPointF(100, 50)});
         },
         2.0,
         QPoint(206, 1712),
         QSize(612, 385),
         1,
         {Zoom::Custom, 2.0, 0, 1, QPointF(100, 50)}},
        {"the pages measured again: the place stays",
         [](Camera& camera) {
             // Page 1 stays current while page 0 shrinks, and the scroll follows page 1 to 6 + 400
             // + 6 - 6 = 406.
             camera.goToPage(1);
             camera.setPages({QSizeF(600, 400), QSizeF(600, 800), QSizeF(600, 800)});
         },
         1.0,
         QPoint(0, 406),
         QSize(612, 400),
         1,
         {Zoom::FitWidth, 1.0, 0, 1, QPointF(0, -6)}},
    };
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        Camera camera = opened();
        situation.steps(camera);
        EXPECT_DOUBLE_EQ(camera.zoom(), situation.zoom);
        EXPECT_EQ(camera.scroll(), situation.scroll);
        EXPECT_EQ(camera.viewSize(), situation.view);
        EXPECT_EQ(camera.currentPage(), situation.currentPage);
        const std::optional<ChartPlace> place = camera.place();
        ASSERT_TRUE(place);
        EXPECT_EQ(place->zoomMode, situation.place.zoomMode);
        EXPECT_DOUBLE_EQ(place->zoom, situation.place.zoom);
        EXPECT_EQ(place->rotation, situation.place.rotation);
        EXPECT_EQ(place->page, situation.place.page);
        // The point is compared with a tolerance because values such as -6 / 0.485 are inexact.
        EXPECT_NEAR(place->point.x(), situation.place.point.x(), 1e-9);
        EXPECT_NEAR(place->point.y(), situation.place.point.y(), 1e-9);
    }
}

TEST(Camera, PagesInSightAndPointsOnThem) {
    Camera camera = opened();
    camera.scrollTo(QPoint(0, 700));
    EXPECT_EQ(camera.sight(), QRect(0, 700, 612, 400));
    EXPECT_EQ(camera.pagesInSight(), QList<int>({0, 1}));
    // A click on the second page, 100 points from its left and 50 from its top.
    const std::optional<Camera::PagePoint> on = camera.pageAt(QPointF(106, 162));
    ASSERT_TRUE(on);
    EXPECT_EQ(on->page, 1);
    EXPECT_EQ(on->point, QPointF(100, 50));
    // In the gap between the pages: nothing.
    EXPECT_FALSE(camera.pageAt(QPointF(106, 108)));

    // Turned a quarter, the middle of the first page is still its middle, unturned.
    Camera turned = opened();
    turned.rotate();
    // Turned, page 0 shows 600 x 450 at (6, 6). View (306, 231) is the turned point (400, 300),
    // which pageAt gives back in unturned points.
    const std::optional<Camera::PagePoint> middle = turned.pageAt(QPointF(306, 231));
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->page, 0);
    EXPECT_EQ(middle->point, QPointF(300, 400));
    // The unturned top right corner (600, 0) is the turned page's bottom right corner (800, 600),
    // shown at 6 + 0.75 * 800 = 606 and 6 + 0.75 * 600 = 456.
    EXPECT_EQ(turned.viewOf({0, QPointF(600, 0)}), QPointF(606, 456));
}

// With no pages there is no place, the rotation stays 0, and no point lies on a page.
TEST(Camera, NoPagesShowNothing) {
    Camera camera(96);
    camera.setArea(QSize(400, 300), AcrossBar);
    camera.open({}, std::nullopt);
    EXPECT_EQ(camera.pageCount(), 0);
    EXPECT_EQ(camera.currentPage(), 0);
    EXPECT_EQ(camera.scroll(), QPoint(0, 0));
    EXPECT_TRUE(camera.pagesInSight().isEmpty());
    EXPECT_FALSE(camera.place());
    camera.rotate();
    camera.zoomAround(2.0, QPointF(10, 10));
    EXPECT_EQ(camera.rotation(), 0);
    EXPECT_FALSE(camera.pageAt(QPointF(10, 10)));
}

} // namespace
