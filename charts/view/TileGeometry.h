#pragma once

#include <QRect>
#include <QRegion>
#include <QSize>
#include <QSizeF>

// Where a page is cut into tiles for rendering. A page is shown turned clockwise by 0, 90, 180 or
// 270 degrees; its tiles are rectangles on a grid in the turned page's device pixels at the zoom
// (the screen's device pixel ratio included), so that they meet exactly, and a tile's picture is
// rendered from the matching rectangle of the unturned page and then turned.
namespace TileGeometry {

// Whole quarter turns, normalised to 0, 90, 180 or 270.
int normalisedRotation(int degrees);
// A page of `points` at `pixelsPerPoint` device pixels per point, turned by `rotation`.
QSize turnedPageSize(QSizeF points, qreal pixelsPerPoint, int rotation);
// The tile of a page to render next: the part of `inSight` (turned page device pixels) that the
// tiles already rendered at this scale (`covered`) leave out, widened to a grid of `step` pixels
// (so that a view that stays still asks for the same tile) and cut to the page of `pageSize`;
// empty when nothing in sight is missing. One tile per page, whatever its shape: each render
// walks the whole page, so one large tile costs less than several small ones.
QRect missingTile(QRect inSight, QSize pageSize, const QRegion& covered, int step);
// The rectangle of the unturned page (size `pageSize` with its sides swapped for 90 and 270) that
// shows as `turnedRect` once the page is turned by `rotation`.
QRect unturnedRect(QRect turnedRect, QSize pageSize, int rotation);
} // namespace TileGeometry
