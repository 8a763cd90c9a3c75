#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QSizeF>

// Where a page is cut into pieces for rendering. A page is shown turned clockwise by 0, 90, 180 or
// 270 degrees; its pieces are rectangles on a grid in the turned page's device pixels at the zoom
// (the screen's device pixel ratio included), so that they meet exactly, and a piece's picture is
// rendered from the matching rectangle of the unturned page and then turned.
namespace PieceGeometry {

// Whole quarter turns, normalised to 0, 90, 180 or 270.
int normalisedRotation(int degrees);
// A page of `points` at `pixelsPerPoint` device pixels per point, turned by `rotation`.
QSize turnedPageSize(QSizeF points, qreal pixelsPerPoint, int rotation);
// The grid cells of `pieceSize` that meet `inSight` (turned page device pixels) on a page of
// `pageSize` (turned), nearest to the centre of `inSight` first; ties in row then column order.
QList<QPoint> cellsInSight(QRect inSight, QSize pageSize, QSize pieceSize);
// The rectangle of one cell, cut to the page.
QRect cellRect(QPoint cell, QSize pageSize, QSize pieceSize);
// The rectangle of the unturned page (size `pageSize` with its sides swapped for 90 and 270) that
// shows as `turnedRect` once the page is turned by `rotation`.
QRect unturnedRect(QRect turnedRect, QSize pageSize, int rotation);
// A piece size about as large as the viewport (device pixels), in steps of 128 pixels: each render
// walks the whole page, so a few large pieces cost less than many small ones.
QSize pieceSizeFor(QSize viewportPixels);

} // namespace PieceGeometry
