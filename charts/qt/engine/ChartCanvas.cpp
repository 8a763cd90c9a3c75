/*
 * A widget that paints a ChartView's pages from the view's tile cache and turns wheel, pinch and
 * drag into the view's zoom and scroll. It reads the view's layout, cache, scroll bars, session
 * and failed pages directly. Each paint begins a cache frame, paints every page that meets the
 * rectangle in sight, then tells the view which tiles it still wants for that same rectangle.
 * Dragging keeps the press point in m_dragFrom between press, move and release.
 */
#include "charts/qt/engine/ChartCanvas.h"

#include "charts/qt/engine/ChartView.h"
#include "charts/view/TileGeometry.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Wheel scrolling: pixels for one notch (120 eighths of a degree).
constexpr int NotchPixels = 60;
// Ctrl with one notch forward multiplies the zoom by 1.25, two notches by 1.5625; a notch back
// divides by 1.25.
constexpr qreal ZoomPerNotch = 1.25;

QColor paper(bool night) {
    return night ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

} // namespace

// Opaque painting is allowed because paintEvent fills its whole rectangle before drawing pages.
ChartCanvas::ChartCanvas(ChartView& view) : QWidget(&view), m_view(view) {
    setObjectName(QStringLiteral("chartPages"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
}

// With no pages, or the view hidden, an empty wish list is sent so that pending requests are
// dropped.
void ChartCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    TileCache& cache = m_view.m_cache;
    cache.beginFrame();
    const PageLayout& layout = m_view.m_layout;
    if (layout.count() == 0 || !m_view.isVisible()) {
        m_view.wantTiles({});
        return;
    }
    // The scroll bars' values are the top left of the sight in layout pixels.
    const QPoint scroll(m_view.m_horizontal->value(), m_view.m_vertical->value());
    const QRect inSight(scroll, size());
    // The loop stops at the first page starting below the sight, so it relies on pages being laid
    // out top to bottom; a negative pageAt result starts it at the first page.
    for (int page = std::max(0, layout.pageAt(inSight.top())); page < layout.count(); ++page) {
        const QRect rect = layout.pageRect(page);
        if (rect.top() > inSight.bottom()) {
            break;
        }
        if (rect.intersects(inSight)) {
            paintPage(painter, page, scroll);
        }
    }
    m_view.wantTiles(TileScheduler::tilesWanted(layout, {inSight, devicePixelRatioF(), m_view.m_session.nightMode()},
                                                m_view.m_failedPages, cache));
}

// Paper goes down first, so any part no tile covers shows blank paper.
void ChartCanvas::paintPage(QPainter& painter, int page, QPoint scroll) {
    const PageLayout& layout = m_view.m_layout;
    const QRect rect = layout.pageRect(page).translated(-scroll);
    const bool night = m_view.m_session.nightMode();
    painter.fillRect(rect, paper(night));
    if (m_view.m_failedPages.contains(page)) {
        painter.setPen(night ? Qt::white : Qt::black);
        painter.drawText(rect.adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                         tr("This page cannot be shown"));
        return;
    }
    // Whatever the cache holds of this page, the nearest scale first, each tile only where no
    // nearer one has drawn (a scaled picture costs a frame's time if drawn over the whole view, and
    // a deep zoom leaves several); tiles in the other colours only where nothing else is there.
    const qreal scale = layout.pixelsPerPoint() * devicePixelRatioF();
    QList<const TileCache::Tile*> tiles = m_view.m_cache.tilesOf(page, layout.rotation());
    // The absolute log makes twice and half the wanted scale equally remote (about 0.69 each); a
    // tile of the other colour adds 100, so it sorts after every tile of the right colour. The
    // stable sort keeps the cache's order on ties.
    const auto remoteness = [&](const TileCache::Tile* tile) {
        return std::abs(std::log(scaleOf(tile->key.scale) / scale)) + (tile->key.night == night ? 0 : 100);
    };
    std::stable_sort(tiles.begin(), tiles.end(),
                     [&](const TileCache::Tile* a, const TileCache::Tile* b) { return remoteness(a) < remoteness(b); });
    // bare is what of this page is visible and not yet drawn; once it is empty no further tile is
    // looked at.
    QRegion bare = QRegion(rect.intersected(this->rect()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const TileCache::Tile* tile : std::as_const(tiles)) {
        if (bare.isEmpty()) {
            break;
        }
        if (tile->image.isNull()) {
            continue;
        }
        // factor maps a tile's pixels at its own scale onto layout pixels: a tile rendered at 2
        // pixels a point shown at 1 has factor 0.5, so a 512 pixel tile at x = 512 lands 256
        // pixels into the page, 256 pixels wide.
        const qreal factor = layout.pixelsPerPoint() / scaleOf(tile->key.scale);
        const QRectF target(QPointF(rect.topLeft()) + QPointF(tile->key.rect.topLeft()) * factor,
                            QSizeF(tile->key.rect.size()) * factor);
        if (!bare.intersects(target.toAlignedRect())) {
            continue;
        }
        // Clipping to bare keeps a more remote tile from covering what a nearer one already drew.
        painter.setClipRegion(bare);
        painter.drawImage(target, tile->image);
        // The whole pixels it covers; its edges, where it covers part of a pixel, stay bare.
        bare -= QRect(QPoint(int(std::ceil(target.left())), int(std::ceil(target.top()))),
                      QPoint(int(std::floor(target.right())) - 1, int(std::floor(target.bottom())) - 1));
    }
    painter.restore();
}

// Ctrl zooms about the pointer by 1.25 per notch. A device giving pixel deltas scrolls by exactly
// those; otherwise each notch of 120 is 60 pixels, negated so a notch back (-120) scrolls 60
// pixels down. Shift adds both axes' notches into a sideways scroll.
void ChartCanvas::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta.y() != 0) {
            m_view.setZoomAround(m_view.zoom() * std::pow(ZoomPerNotch, delta.y() / 120.0), event->position());
        }
    } else if (!event->pixelDelta().isNull()) {
        m_view.scrollBy(-event->pixelDelta());
    } else if (event->modifiers() & Qt::ShiftModifier) {
        m_view.scrollBy({-(delta.y() + delta.x()) * NotchPixels / 120, 0});
    } else {
        m_view.scrollBy(-delta * NotchPixels / 120);
    }
    event->accept();
}

// Focus goes to the view, where the keys are handled, not to this widget.
void ChartCanvas::mousePressEvent(QMouseEvent* event) {
    m_view.setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ChartCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        const QPoint at = event->position().toPoint();
        // Scrolling by the pointer's move since the last event keeps the page under the pointer.
        m_view.scrollBy(m_dragFrom - at);
        m_dragFrom = at;
    }
}

void ChartCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
    }
}

bool ChartCanvas::event(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change: 0.1 zooms by 1.1, -0.1 by 0.9.
            m_view.setZoomAround(m_view.zoom() * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}
