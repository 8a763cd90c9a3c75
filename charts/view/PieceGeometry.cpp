/*
 * Cuts a page, shown turned by quarter turns, into a grid of pieces in device pixels. The turned
 * page's size comes from its size in points and the zoom. The cells that meet what is in sight are
 * listed from the middle outward, and each cell's rectangle is clipped to the page. A turned
 * rectangle is mapped back onto the unturned page for rendering. The functions hold no state;
 * cellsInSight measures cells through cellRect, so an edge cell counts by its clipped part.
 */
#include "charts/view/PieceGeometry.h"

#include <algorithm>
#include <cmath>

namespace PieceGeometry {

namespace {

constexpr int PieceStep = 128;
constexpr int SmallestPiece = 256;

// Rounds a positive value up to a multiple of step: 1000 with step 128 gives 1127 / 128 = 8, times
// 128 is 1024.
int roundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

} // namespace

int normalisedRotation(int degrees) {
    // Integer division truncates toward zero and % keeps the sign, so the + 4 brings negatives
    // into range: -90 gives -1, then 3, so 270; 450 gives 90; -45 gives 0.
    const int quarters = ((degrees / 90) % 4 + 4) % 4;
    return quarters * 90;
}

QSize turnedPageSize(QSizeF points, qreal pixelsPerPoint, int rotation) {
    // Each side is rounded and kept at one pixel or more, so no page or zoom yields an empty size:
    // 612 by 792 points at 2 becomes 1224 by 1584, or 1584 by 1224 when turned by 90.
    const QSize size(std::max(1, int(std::lround(points.width() * pixelsPerPoint))),
                     std::max(1, int(std::lround(points.height() * pixelsPerPoint))));
    return normalisedRotation(rotation) % 180 == 0 ? size : size.transposed();
}

QList<QPoint> cellsInSight(QRect inSight, QSize pageSize, QSize pieceSize) {
    const QRect seen = inSight.intersected(QRect(QPoint(0, 0), pageSize));
    if (seen.isEmpty() || pieceSize.isEmpty()) {
        return {};
    }
    QList<QPoint> cells;
    // QRect's bottom and right are inclusive, so the last row and column are the ones holding the
    // last seen pixel: seen 0 to 99 with 64-pixel pieces gives rows and columns 0 and 1.
    for (int row = seen.top() / pieceSize.height(); row <= seen.bottom() / pieceSize.height(); ++row) {
        for (int column = seen.left() / pieceSize.width(); column <= seen.right() / pieceSize.width(); ++column) {
            cells.append(QPoint(column, row));
        }
    }
    // Twice the centres, to stay in whole numbers.
    const QPoint centre = seen.topLeft() + seen.bottomRight() + QPoint(1, 1);
    // Squared distance between doubled centres, in 64 bits so that large pages cannot overflow
    // int.
    const auto distance = [&](QPoint cell) {
        const QRect rect = cellRect(cell, pageSize, pieceSize);
        const QPoint offset = rect.topLeft() + rect.bottomRight() + QPoint(1, 1) - centre;
        return qint64(offset.x()) * offset.x() + qint64(offset.y()) * offset.y();
    };
    // The sort is stable, so cells equally far from the centre keep the row-then-column order of
    // the loops.
    std::stable_sort(cells.begin(), cells.end(), [&](QPoint a, QPoint b) { return distance(a) < distance(b); });
    return cells;
}

// A cell past the page's edge is cut short: cell (2, 1) of 256-pixel pieces on a 600 by 400 page
// is x 512, y 256, 88 wide and 144 high.
QRect cellRect(QPoint cell, QSize pageSize, QSize pieceSize) {
    return QRect(QPoint(cell.x() * pieceSize.width(), cell.y() * pieceSize.height()), pieceSize)
        .intersected(QRect(QPoint(0, 0), pageSize));
}

QRect unturnedRect(QRect turnedRect, QSize pageSize, int rotation) {
    const int x = turnedRect.x();
    const int y = turnedRect.y();
    const int w = turnedRect.width();
    const int h = turnedRect.height();
    switch (normalisedRotation(rotation)) {
    // Turned by 90, a turned x runs up the unturned page and a turned y runs along it: on a turned
    // page 400 by 300, (0, 0, 100, 50) maps to (0, 300, 50, 100) of the unturned page, which is
    // 300 wide and 400 high.
    case 90:
        // The unturned page is pageSize.height() wide and pageSize.width() high.
        return QRect(y, pageSize.width() - x - w, h, w);
    case 180:
        return QRect(pageSize.width() - x - w, pageSize.height() - y - h, w, h);
    case 270:
        return QRect(pageSize.height() - y - h, x, h, w);
    default:
        return turnedRect;
    }
}

QSize pieceSizeFor(QSize viewportPixels) {
    // A 1000 by 600 viewport gets 1024 by 640 pieces, and a 100-pixel side is raised to 256.
    return QSize(std::max(SmallestPiece, roundUp(viewportPixels.width(), PieceStep)),
                 std::max(SmallestPiece, roundUp(viewportPixels.height(), PieceStep)));
}

} // namespace PieceGeometry
