/*
 * Draws a page from cached tiles, nearest in scale and colour first, tracking the part still
 * uncovered so each later tile fills only what earlier ones left.
 */
#include "charts/qt/engine/PagePainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <cmath>

namespace PagePainter {

QColor surround(QColor day, bool night) {
    return night ? QColor(28, 28, 28) : day;
}

void paintPage(QPainter& painter, const TileCache& cache, const PageLayout& layout, int page, QRect rect, QRect bounds,
               bool night, bool failed, qreal deviceScale) {
    painter.fillRect(rect, night ? Qt::black : Qt::white);
    if (failed) {
        painter.setPen(night ? Qt::white : Qt::black);
        painter.drawText(rect.adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         QCoreApplication::translate("ChartView", "This page cannot be shown"));
        return;
    }
    QList<const TileCache::Tile*> tiles = cache.tilesOf(page, layout.rotation());
    // Log distance from the device scale, so twice and half as fine rank alike (about 0.69 each);
    // other colours add 100, ranking behind every same-colour tile.
    const auto remoteness = [&](const TileCache::Tile* tile) {
        return std::abs(std::log(scaleOf(tile->key.scale) / deviceScale)) + (tile->key.night == night ? 0 : 100);
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const TileCache::Tile* a, const TileCache::Tile* b) { return remoteness(a) < remoteness(b); });
    // What no tile has covered yet, within the part in sight; once empty, later tiles would add
    // nothing.
    QRegion bare = QRegion(rect.intersected(bounds));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TileCache::Tile* tile : std::as_const(tiles)) {
        if (bare.isEmpty()) {
            break;
        }
        if (tile->image.isNull()) {
            continue;
        }
        // Tile rectangles are in the tile's pixels: at 2 layout pixels per point and a scaleOf of
        // 4, the factor is 0.5, so a 512-pixel tile covers 256.
        const qreal factor = layout.pixelsPerPoint() / scaleOf(tile->key.scale);
        const QRectF target(QPointF(rect.topLeft()) + QPointF(tile->key.rect.topLeft()) * factor,
                            QSizeF(tile->key.rect.size()) * factor);
        if (!bare.intersects(target.toAlignedRect())) {
            continue;
        }
        painter.setClipRegion(bare);
        painter.drawImage(target, tile->image);
        // The whole pixels it covers; its edges, where it covers part of a pixel, stay bare.
        bare -= QRect(QPoint(int(std::ceil(target.left())), int(std::ceil(target.top()))),
                      QPoint(int(std::floor(target.right())) - 1, int(std::floor(target.bottom())) - 1));
    }
    painter.restore();
}

} // namespace PagePainter
