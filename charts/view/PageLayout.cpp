/*
 * Lays pages out in one column from their point sizes, turn and scale. Each setter stores its
 * value and lays out anew, so m_rects and m_content match the latest inputs. The queries map
 * between content pixels, points of a turned page and points of the page unturned. The fit
 * functions give the scale that fits a width or an area.
 */
#include "charts/view/PageLayout.h"

#include "charts/view/TileGeometry.h"

#include <algorithm>
#include <cmath>

void PageLayout::setPages(const QList<QSizeF>& points) {
    m_points = points;
    layOut();
}

void PageLayout::setRotation(int degrees) {
    m_rotation = TileGeometry::normalisedRotation(degrees);
    layOut();
}

void PageLayout::setPixelsPerPoint(qreal pixelsPerPoint) {
    m_pixelsPerPoint = pixelsPerPoint;
    layOut();
}

void PageLayout::setViewWidth(int width) {
    m_viewWidth = width;
    layOut();
}

QSizeF PageLayout::turnedPoints(int page) const {
    const QSizeF points = m_points.value(page);
    // A quarter or three-quarter turn swaps width and height.
    return m_rotation % 180 == 0 ? points : points.transposed();
}

QRect PageLayout::pageRect(int page) const {
    return m_rects.value(page);
}

QSize PageLayout::contentSize() const {
    return m_content;
}

void PageLayout::layOut() {
    m_rects.clear();
    QList<QSize> sizes;
    int widest = 0;
    for (int page = 0; page < count(); ++page) {
        sizes.append(TileGeometry::turnedPageSize(m_points[page], m_pixelsPerPoint, m_rotation));
        widest = std::max(widest, sizes.last().width());
    }
    // When the pages are narrower than the view, the column takes the view's width so they are
    // centred in it. The content size below still counts only the pages and margins.
    const int width = std::max(widest + 2 * Margin, m_viewWidth);
    int y = Margin;
    for (const QSize& size : std::as_const(sizes)) {
        // Integer halving: a 500-pixel page in an 801-pixel column starts at x 150.
        m_rects.append(QRect(QPoint((width - size.width()) / 2, y), size));
        y += size.height() + Gap;
    }
    // The last gap is taken back and a bottom margin added: two pages 100 tall give 6 + 100 + 6 +
    // 100 + 6 = 218.
    m_content = sizes.isEmpty() ? QSize() : QSize(widest + 2 * Margin, y - Gap + Margin);
}

int PageLayout::pageAt(int y) const {
    if (m_rects.isEmpty()) {
        return -1;
    }
    // The first page whose bottom, gap included, lies below y.
    const auto found = std::lower_bound(m_rects.cbegin(), m_rects.cend(), y,
                                        [](const QRect& rect, int at) { return rect.bottom() + Gap < at; });
    // lower_bound relies on bottoms growing down the column. A y in the gap below a page belongs
    // to that page, a y in the top margin to the first page, and a y past the end to the last
    // page.
    return found == m_rects.cend() ? count() - 1 : int(found - m_rects.cbegin());
}

QPointF PageLayout::pointOn(int page, QPointF content) const {
    return (content - QPointF(pageRect(page).topLeft())) / m_pixelsPerPoint;
}

QPointF PageLayout::contentOf(int page, QPointF point) const {
    return QPointF(pageRect(page).topLeft()) + point * m_pixelsPerPoint;
}

QPointF PageLayout::turnedPoint(int page, QPointF unturned) const {
    const QSizeF size = m_points.value(page);
    const qreal x = unturned.x();
    const qreal y = unturned.y();
    switch (m_rotation) {
    case 90:
        // A quarter turn clockwise makes the unturned left edge the top. On a 600×800 page,
        // unturned (0, 0) goes to (800, 0), the top right of the turned page, which is 800 wide.
        return {size.height() - y, x};
    case 180:
        return {size.width() - x, size.height() - y};
    case 270:
        return {y, size.width() - x};
    default:
        return unturned;
    }
}

QPointF PageLayout::unturnedPoint(int page, QPointF turned) const {
    const QSizeF size = m_points.value(page);
    const qreal x = turned.x();
    const qreal y = turned.y();
    switch (m_rotation) {
    case 90:
        // Each case undoes the matching case of turnedPoint: (800, 0) at 90 degrees comes back to
        // (0, 800 - 800) = (0, 0).
        return {y, size.height() - x};
    case 180:
        return {size.width() - x, size.height() - y};
    case 270:
        return {size.width() - y, x};
    default:
        return turned;
    }
}

qreal PageLayout::fitWidth(int width) const {
    qreal widest = 0;
    for (int page = 0; page < count(); ++page) {
        widest = std::max(widest, turnedPoints(page).width());
    }
    // Both margins come off first and at least one pixel is left: a 600-point page in 1000 pixels
    // gives 988 / 600 ≈ 1.647. With no pages the scale is 1.
    return widest > 0 ? std::max(1, width - 2 * Margin) / widest : 1.0;
}

qreal PageLayout::fitPage(QSize size) const {
    qreal tallest = 0;
    for (int page = 0; page < count(); ++page) {
        tallest = std::max(tallest, turnedPoints(page).height());
    }
    const qreal byHeight = tallest > 0 ? std::max(1, size.height() - 2 * Margin) / tallest : 1.0;
    // The smaller scale makes the widest page fit across and the tallest fit down, which may be
    // different pages.
    return std::min(fitWidth(size.width()), byHeight);
}
