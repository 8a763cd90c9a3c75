#include "charts/qt/engine/TileRenderer.h"

#include "charts/view/NightColours.h"
#include "charts/view/TileGeometry.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QTransform>

namespace TileRenderer {

QImage render(QPdfDocument& document, const TileKey& key) {
    const QSizeF points = document.pagePointSize(key.page);
    if (points.isEmpty() || key.rect.isEmpty()) {
        return {};
    }
    const QSize turned = TileGeometry::turnedPageSize(points, scaleOf(key.scale), key.rotation);
    const QSize unturned = key.rotation % 180 == 0 ? turned : turned.transposed();
    const QRect source = TileGeometry::unturnedRect(key.rect, turned, key.rotation);
    // With a clip rectangle, render ignores the rotation option: the tile is turned here. It also
    // scales the page by (clip width - 1) / picture width across and likewise down (the clip's
    // QRect::right() and bottom() are one short of its edges): a clip one pixel wider and taller than
    // the picture gives the page the scale asked for, so that neighbouring tiles meet.
    QPdfDocumentRenderOptions options;
    options.setScaledSize(unturned);
    options.setScaledClipRect(source.adjusted(0, 0, 1, 1));
    QImage tile = document.render(key.page, source.size(), options);
    if (tile.isNull()) {
        return {};
    }
    // The ink lies on transparent paper: white paper goes under it in place. Drawing the ink onto a
    // picture of its own took longer than the render of a simple page, as Qt converts every pixel
    // of a picture whose colours are not premultiplied by their alpha.
    tile.convertTo(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&tile);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(tile.rect(), Qt::white);
    }
    // Every pixel is opaque now.
    tile.reinterpretAsFormat(QImage::Format_RGB32);
    if (key.rotation != 0) {
        tile = tile.transformed(QTransform().rotate(key.rotation));
    }
    if (key.night) {
        NightColours::apply(tile);
    }
    return tile;
}

} // namespace TileRenderer
