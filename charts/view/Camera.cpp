/*
 * Keeps the chart view's zoom, turn, scroll and anchor in step with the PageLayout it owns. Each
 * change that moves the pages ends in layOut, which lays the pages out anew and scrolls so the
 * anchored page point is back at the view's top left. Scrolling, in turn, moves the anchor with
 * it. View pixels become content pixels by adding the scroll, then points of a turned page through
 * the layout's pointOn and contentOf, then unturned points through turnedPoint and unturnedPoint.
 */
#include "charts/view/Camera.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds each coordinate to the nearest pixel (10.6 gives 11, 10.4 gives 10), where int() would
// truncate both to 10.
QPoint rounded(QPointF point) {
    return {int(std::lround(point.x())), int(std::lround(point.y()))};
}

} // namespace

Camera::Camera(qreal dpi) : m_dpi(dpi) {}

void Camera::setArea(QSize area, int acrossBarHeight) {
    m_area = area;
    m_acrossBar = acrossBarHeight;
    layOut();
}

void Camera::open(const QList<QSizeF>& pages, const std::optional<ChartPlace>& place) {
    // A chart never seen takes ChartPlace's defaults for mode, zoom and turn; its anchor is
    // replaced below.
    const ChartPlace seen = place.value_or(ChartPlace{});
    m_zoomMode = seen.zoomMode;
    m_zoom = seen.zoom;
    m_layout.setRotation(seen.rotation);
    m_layout.setPages(pages);
    // A saved page index beyond the pages is pulled to the last one; with no pages it is 0.
    m_anchorPage = std::clamp(seen.page, 0, std::max(0, pageCount() - 1));
    m_anchorPoint = seen.point;
    if (!place) {
        // anchorAtTopOf reads pixelsPerPoint, so the zoom mode, the zoom and the pages must
        // already be set above.
        anchorAtTopOf(0);
    }
    layOut();
}

void Camera::setPages(const QList<QSizeF>& pages) {
    m_layout.setPages(pages);
    // The anchor point is kept, so the same point of the same page comes back to the top left once
    // the new sizes are laid out.
    m_anchorPage = std::clamp(m_anchorPage, 0, std::max(0, pageCount() - 1));
    layOut();
}

void Camera::zoomAround(qreal zoom, QPointF at) {
    if (pageCount() == 0) {
        return;
    }
    // Adding the scroll to view pixels gives content pixels; pointOn makes that points of the page
    // under it, which a zoom does not change.
    const QPointF content = QPointF(m_scroll) + at;
    const int page = m_layout.pageAt(int(content.y()));
    const QPointF point = m_layout.pointOn(page, content);
    m_zoomMode = ChartPlace::Zoom::Custom;
    // A request for 20 stops at MaxZoom 16. The mode becomes Custom even from a fit mode, so this
    // zoom is used as is.
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    layOut();
    // After the new layout the same page point has a new content position; scrolling so it sits
    // `at` from the top left keeps it under the cursor, and scrollTo moves the anchor to match.
    // Because the scroll is clamped, the point can move near the content's edges.
    scrollTo(rounded(m_layout.contentOf(page, point) - at));
}

void Camera::setZoom(qreal zoom) {
    const QSize view = viewSize();
    zoomAround(zoom, QPointF(view.width() / 2.0, view.height() / 2.0));
}

void Camera::fitWidth() {
    m_zoomMode = ChartPlace::Zoom::FitWidth;
    layOut();
}

void Camera::fitPage() {
    // The page is read before the mode changes, while the scroll still shows it.
    const int page = currentPage();
    m_zoomMode = ChartPlace::Zoom::FitPage;
    anchorAtTopOf(page);
    layOut();
}

void Camera::rotate() {
    if (pageCount() == 0) {
        return;
    }
    // Read before turning: after the turn the same scroll lands on other content.
    const int page = currentPage();
    m_layout.setRotation(m_layout.rotation() + 90);
    anchorAtTopOf(page);
    layOut();
}

void Camera::goToPage(int page) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    anchorAtTopOf(page);
    layOut();
}

void Camera::scrollTo(QPoint topLeft) {
    const QPoint range = scrollRange();
    // Clamped to 0..scrollRange on each axis, so a scroll past the end stops at the end.
    m_scroll = QPoint(std::clamp(topLeft.x(), 0, range.x()), std::clamp(topLeft.y(), 0, range.y()));
    if (pageCount() > 0) {
        // The anchor becomes the page at the view's top edge and the point of it there, which lies
        // above the page (negative y) when the view's top is in a margin or gap.
        m_anchorPage = m_layout.pageAt(m_scroll.y());
        m_anchorPoint = m_layout.pointOn(m_anchorPage, QPointF(m_scroll));
    }
}

void Camera::scrollBy(QPoint pixels) {
    scrollTo(m_scroll + pixels);
}

qreal Camera::zoom() const {
    switch (m_zoomMode) {
    case ChartPlace::Zoom::FitWidth:
        // fitWidth gives pixels per point, and times 72 over dpi makes it a zoom. For example, a
        // 612-point page in an 800-pixel area at 96 dpi gives (800 - 12) / 612 ≈ 1.288 px/pt,
        // which is a zoom of about 0.966.
        return m_layout.fitWidth(m_area.width()) * 72.0 / m_dpi;
    case ChartPlace::Zoom::FitPage:
        // A whole page is never wider than the view: no bar across takes from the height.
        return m_layout.fitPage(m_area) * 72.0 / m_dpi;
    case ChartPlace::Zoom::Custom:
        break;
    }
    return m_zoom;
}

qreal Camera::pixelsPerPoint() const {
    // At zoom 1.0 and 96 dpi this is 96 / 72 ≈ 1.333 pixels per point.
    return zoom() * m_dpi / 72.0;
}

bool Camera::showsAcrossBar() const {
    // Compared with the whole area, not viewSize, so whether the bar shows never depends on the
    // bar itself.
    return m_layout.contentSize().width() > m_area.width();
}

QSize Camera::viewSize() const {
    return {m_area.width(), std::max(0, m_area.height() - (showsAcrossBar() ? m_acrossBar : 0))};
}

QPoint Camera::scrollRange() const {
    const QSize content = m_layout.contentSize();
    const QSize view = viewSize();
    return {std::max(0, content.width() - view.width()), std::max(0, content.height() - view.height())};
}

QList<int> Camera::pagesInSight() const {
    QList<int> pages;
    const QRect inSight = sight();
    // Walks down from the page at the sight's top and stops at the first page starting below it.
    // This relies on pages lying top to bottom. With no pages the loop does not run.
    for (int page = std::max(0, m_layout.pageAt(inSight.top())); page < pageCount(); ++page) {
        const QRect rect = m_layout.pageRect(page);
        if (rect.top() > inSight.bottom()) {
            break;
        }
        if (rect.intersects(inSight)) {
            pages.append(page);
        }
    }
    return pages;
}

int Camera::currentPage() const {
    if (pageCount() == 0) {
        return 0;
    }
    const int end = scrollRange().y();
    // At the end of the scroll the last page may be too short to reach the upper third, so it
    // counts as current there. The end > 0 test keeps a document that fits the view from reporting
    // its last page.
    if (end > 0 && m_scroll.y() >= end) {
        return pageCount() - 1;
    }
    return m_layout.pageAt(m_scroll.y() + viewSize().height() / 3);
}

std::optional<ChartPlace> Camera::place() const {
    if (pageCount() == 0) {
        return std::nullopt;
    }
    // zoom() rather than m_zoom, so a fit mode remembers the zoom it produced.
    return ChartPlace{m_zoomMode, zoom(), rotation(), m_anchorPage, m_anchorPoint};
}

std::optional<Camera::PagePoint> Camera::pageAt(QPointF at) const {
    const QPointF content = QPointF(m_scroll) + at;
    const int page = m_layout.pageAt(int(content.y()));
    // pageAt gives the nearest page for a gap or margin; the containment test turns those into
    // none.
    if (page < 0 || !m_layout.pageRect(page).contains(content.toPoint())) {
        return std::nullopt;
    }
    return PagePoint{page, m_layout.unturnedPoint(page, m_layout.pointOn(page, content))};
}

QPointF Camera::viewOf(const PagePoint& place) const {
    return m_layout.contentOf(place.page, m_layout.turnedPoint(place.page, place.point)) - QPointF(m_scroll);
}

void Camera::anchorAtTopOf(int page) {
    m_anchorPage = page;
    // Zero points across, and the margin in points above the page's top: at 2 px/pt this is 6 / 2
    // = 3 points above.
    m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
}

void Camera::layOut() {
    m_layout.setViewWidth(m_area.width());
    m_layout.setPixelsPerPoint(pixelsPerPoint());
    const QPoint range = scrollRange();
    // With no pages there is nothing to anchor to and the scroll goes to 0,0. The clamp keeps the
    // view inside the content, so an anchor near the end of the content shows lower than the
    // view's top.
    const QPoint anchored = pageCount() > 0 ? rounded(m_layout.contentOf(m_anchorPage, m_anchorPoint)) : QPoint();
    m_scroll = QPoint(std::clamp(anchored.x(), 0, range.x()), std::clamp(anchored.y(), 0, range.y()));
}
