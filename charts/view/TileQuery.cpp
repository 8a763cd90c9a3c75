/*
 * Builds, from the camera's pages in sight, the list of tiles to ask the renderer for. For each
 * page it turns the seen part into device pixels and gathers and marks the cached tiles at the
 * same scale and colours. It takes the one missing tile from TileGeometry, and a preview when none
 * is cached. Sharp tiles are sorted by distance from the middle of sight and come before every
 * preview, which is the order RenderQueue::next relies on.
 */
#include "charts/view/TileQuery.h"

#include "charts/view/TileGeometry.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

// 64-bit products, so that distances across a long document do not overflow int.
qint64 squaredDistance(QPoint a, QPoint b) {
    const QPoint d = a - b;
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

// Pairs a sharp job with its squared distance from the middle of sight, for sorting.
struct Sharp {
    TileJob job;
    qint64 distance;
};

} // namespace

QList<TileJob> TileQuery::wanted(const Camera& camera, qreal ratio, bool night, const QSet<int>& failedPages,
                                 TileCache& cache) {
    const PageLayout& layout = camera.layout();
    const QRect inSight = camera.sight();
    const int rotation = layout.rotation();
    const qreal scale = layout.pixelsPerPoint() * ratio;
    QList<Sharp> sharp;
    QList<TileJob> previews;
    for (const int page : camera.pagesInSight()) {
        if (failedPages.contains(page)) {
            continue;
        }
        const QRect rect = layout.pageRect(page);
        const QRectF seen = QRectF(rect.intersected(inSight).translated(-rect.topLeft()));
        // Floor and ceil widen the seen logical rectangle to every device pixel it touches: at
        // ratio 1.5, logical x 1 to 10 (a QRectF right edge of 11) gives device pixels 1 to 16.
        const QRect seenPixels(
            QPoint(int(std::floor(seen.left() * ratio)), int(std::floor(seen.top() * ratio))),
            QPoint(int(std::ceil(seen.right() * ratio)) - 1, int(std::ceil(seen.bottom() * ratio)) - 1));
        const QSizeF points = layout.turnedPoints(page);
        // turnedPoints gives the turned size, so for 90 and 270 its sides are swapped back before
        // turnedPageSize turns it again.
        const QSizeF unturned = rotation % 180 == 0 ? points : points.transposed();
        const QSize turned = TileGeometry::turnedPageSize(unturned, scale, rotation);
        // What the tiles at this scale already show, kept while in sight.
        QRegion covered;
        for (const TileCache::Tile* tile : cache.tilesOf(page, rotation)) {
            // Only tiles at this exact scale key and colours that touch what is seen count as
            // cover; marking them keeps trim from dropping them while this sight lasts.
            if (tile->key.scale == scaleKey(scale) && tile->key.night == night &&
                tile->key.rect.intersects(seenPixels)) {
                covered += tile->key.rect;
                cache.markInSight(tile->key);
            }
        }
        const QRect missing = TileGeometry::missingTile(seenPixels, turned, covered, TileStep);
        if (!missing.isEmpty()) {
            // The tile's centre in device pixels is brought back to logical content coordinates so
            // that it can be compared with the centre of sight.
            const QPoint centre = rect.topLeft() + missing.center() / ratio;
            sharp.append({{{page, rotation, night, scaleKey(scale), missing}, false},
                          squaredDistance(centre, inSight.center())});
        }
        // The page's longer side is scaled to PreviewSide: 612 by 792 points gives 384 / 792,
        // about 0.485, and a preview of 297 by 384.
        const qreal previewScale = PreviewSide / std::max(points.width(), points.height());
        const QSize previewSize = TileGeometry::turnedPageSize(unturned, previewScale, rotation);
        const TileKey preview{page, rotation, night, scaleKey(previewScale), QRect(QPoint(0, 0), previewSize)};
        // A preview already cached is marked in sight instead of being asked for again.
        if (!cache.markInSight(preview)) {
            previews.append({preview, true});
        }
    }
    // The sort is stable, so pages equally far away keep the order camera.pagesInSight gave them.
    std::stable_sort(sharp.begin(), sharp.end(),
                     [](const Sharp& a, const Sharp& b) { return a.distance < b.distance; });
    QList<TileJob> jobs;
    for (const Sharp& wanted : std::as_const(sharp)) {
        jobs.append(wanted.job);
    }
    // Previews follow every sharp tile, in page order.
    return jobs + previews;
}
