/*
 * Gives, for a page turned by quarter turns, its size in device pixels, the single tile still to
 * render for what is in sight, and the rectangle of the unturned page that tile is rendered from.
 * The functions hold no state; missingTile relies on the caller to pass the region of tiles
 * already rendered at the same scale.
 */
#include "charts/view/TileGeometry.h"

#include <algorithm>
#include <cmath>

namespace TileGeometry {

int normalisedRotation(int degrees) {
    // Truncation and the + 4 map -90 to 270 and 450 to 90.
    const int quarters = ((degrees / 90) % 4 + 4) % 4;
    return quarters * 90;
}

QSize turnedPageSize(QSizeF points, qreal pixelsPerPoint, int rotation) {
    const QSize size(std::max(1, int(std::lround(points.width() * pixelsPerPoint))),
                     std::max(1, int(std::lround(points.height() * pixelsPerPoint))));
    return normalisedRotation(rotation) % 180 == 0 ? size : size.transposed();
}

QRect missingTile(QRect inSight, QSize pageSize, const QRegion& covered, int step) {
    const QRect seen = inSight.intersected(QRect(QPoint(0, 0), pageSize));
    if (seen.isEmpty()) {
        return {};
    }
    // Only the bounding box of what is left is kept, so two uncovered strips at opposite edges
    // become one tile that spans both.
    const QRect missing = (QRegion(seen) - covered).boundingRect();
    if (missing.isEmpty()) {
        return {};
    }
    const auto down = [step](int value) { return value / step * step; };
    const QPoint topLeft(down(missing.left()), down(missing.top()));
    // Edges are pushed outward to the grid, and the end is the first grid line past the last
    // pixel: missing x 70 to 130 with step 64 gives 64 and down(194) = 192, so pixels 64 to 191.
    const QPoint end(down(missing.right() + step), down(missing.bottom() + step));
    // Snapping can pass the page's edge, so the tile is cut back to the page.
    return QRect(topLeft, end - QPoint(1, 1)).intersected(QRect(QPoint(0, 0), pageSize));
}

QRect unturnedRect(QRect turnedRect, QSize pageSize, int rotation) {
    const int x = turnedRect.x();
    const int y = turnedRect.y();
    const int w = turnedRect.width();
    const int h = turnedRect.height();
    switch (normalisedRotation(rotation)) {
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

} // namespace TileGeometry
