#pragma once

#include "charts/view/PageLayout.h"
#include "charts/view/ViewerSession.h"

#include <QList>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <QSizeF>

#include <optional>

// What the chart view has in sight: the pages laid out at the zoom and turned, the view's size,
// where it is scrolled to and the anchor that keeps the user's place (the page and the point of
// it at the view's top left) through a zoom, a turn, a resize or the pages' sizes coming in. Plain
// data: the view asks it, changes it, and then draws and asks for tiles from what it says.
//
// Sizes and positions are logical pixels: the content is the whole column of pages, the view the
// part of it in sight, its top left at scroll(). Zoom is relative to the screen's resolution (1.0
// shows a page at its real size); points are those of the page turned, unless named unturned.
class Camera {
public:
    static constexpr qreal MinZoom = 0.1;
    static constexpr qreal MaxZoom = 16.0;

    // A place on a page: the page (from 0) and a point of it, unturned.
    struct PagePoint {
        int page = 0;
        QPointF point;
    };

    // `dpi` is the screen's logical resolution, 96 on most desktops.
    explicit Camera(qreal dpi = 96);

    // The view's area with no scroll bar across, and how tall that bar is: the bar is shown only
    // when the pages are wider than the view, which the camera decides at once, so the area it
    // leaves never changes the zoom that decided it.
    void setArea(QSize area, int acrossBarHeight);
    // A document opened with these page sizes (unturned points), where it was last left, or at the
    // top of its first page when never seen; no pages shows nothing.
    void open(const QList<QSizeF>& pages, const std::optional<ChartPlace>& place);
    // The pages measured once more (the real size of each): the place in sight stays.
    void setPages(const QList<QSizeF>& pages);

    // The point under `at` (pixels of the view) stays under it.
    void zoomAround(qreal zoom, QPointF at);
    // Zooms around the middle of the view.
    void setZoom(qreal zoom);
    void fitWidth();
    // Every page whole in sight, the current page at the top.
    void fitPage();
    // A quarter turn clockwise, the current page at the top.
    void rotate();
    // The top of `page`; nothing for a page that does not exist.
    void goToPage(int page);
    // Scrolls to `topLeft`, kept in range; the anchor follows.
    void scrollTo(QPoint topLeft);
    void scrollBy(QPoint pixels);

    QSize area() const { return m_area; }
    int acrossBarHeight() const { return m_acrossBar; }
    int pageCount() const { return m_layout.count(); }
    const PageLayout& layout() const { return m_layout; }
    ChartPlace::Zoom zoomMode() const { return m_zoomMode; }
    qreal zoom() const;
    int rotation() const { return m_layout.rotation(); }
    // The view's size: the area less the bar across when it is shown.
    QSize viewSize() const;
    bool showsAcrossBar() const;
    QPoint scroll() const { return m_scroll; }
    // The farthest the view scrolls each way.
    QPoint scrollRange() const;
    // The content in sight.
    QRect sight() const { return {m_scroll, viewSize()}; }
    // The pages at least partly in sight, top to bottom.
    QList<int> pagesInSight() const;
    // The page in the upper part of the view; the last one at the end of the scroll.
    int currentPage() const;
    // The place to remember; nothing with no pages.
    std::optional<ChartPlace> place() const;

    // What is at `at` (pixels of the view): the page there and the point of it, unturned; none
    // outside every page.
    std::optional<PagePoint> pageAt(QPointF at) const;
    // Where a point of a page (unturned) is, in pixels of the view.
    QPointF viewOf(const PagePoint& place) const;

private:
    qreal pixelsPerPoint() const;
    void anchorAtTopOf(int page);
    // Lays the pages out for the zoom and the view, then scrolls to the anchor.
    void layOut();

    qreal m_dpi;
    PageLayout m_layout;
    ChartPlace::Zoom m_zoomMode = ChartPlace::Zoom::FitWidth;
    qreal m_zoom = 1.0;
    QSize m_area;
    int m_acrossBar = 0;
    QPoint m_scroll;
    int m_anchorPage = 0;
    // Points of the turned page at the view's top left; above the page's top at first, by the
    // margin, so the page's edge shows.
    QPointF m_anchorPoint;
};
