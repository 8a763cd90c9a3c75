#include "charts/qt/engine/ChartCanvas.h"

#include "charts/qt/engine/ChartView.h"
#include "charts/view/PieceGeometry.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// A preview's longer side, in device pixels.
constexpr qreal PreviewSide = 512;
// Pieces to render start and end on a grid of this many device pixels.
constexpr int PieceStep = 64;
// Wheel scrolling: pixels for one notch (120 eighths of a degree).
constexpr int NotchPixels = 60;
constexpr qreal ZoomPerNotch = 1.25;

QColor paper(bool night) {
    return night ? QColor(0, 0, 0) : QColor(255, 255, 255);
}

qint64 distance(QPoint a, QPoint b) {
    const QPoint d = a - b;
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

struct Wanted {
    PieceJob job;
    qint64 distance;
};

} // namespace

ChartCanvas::ChartCanvas(ChartView& view) : QWidget(&view), m_view(view) {
    setObjectName(QStringLiteral("chartPages"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::OpenHandCursor);
}

void ChartCanvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    PieceCache& cache = m_view.m_cache;
    cache.beginFrame();
    const PageLayout& layout = m_view.m_layout;
    if (layout.count() == 0 || !m_view.isVisible()) {
        m_view.wantPieces({});
        return;
    }
    const QPoint scroll(m_view.m_horizontal->value(), m_view.m_vertical->value());
    const QRect inSight(scroll, size());
    const bool night = m_view.m_session.nightMode();
    const int rotation = layout.rotation();
    const qreal ratio = devicePixelRatioF();
    const qreal scale = layout.pixelsPerPoint() * ratio;
    QList<Wanted> sharp;
    QList<PieceJob> previews;
    for (int page = layout.pageAt(inSight.top()); page >= 0 && page < layout.count(); ++page) {
        const QRect rect = layout.pageRect(page);
        if (rect.top() > inSight.bottom()) {
            break;
        }
        if (!rect.intersects(inSight)) {
            continue;
        }
        paintPage(painter, page, scroll);
        if (m_view.m_failedPages.contains(page)) {
            continue;
        }
        const QRectF seen = QRectF(rect.intersected(inSight).translated(-rect.topLeft()));
        const QRect seenPixels(
            QPoint(int(std::floor(seen.left() * ratio)), int(std::floor(seen.top() * ratio))),
            QPoint(int(std::ceil(seen.right() * ratio)) - 1, int(std::ceil(seen.bottom() * ratio)) - 1));
        const QSizeF points = layout.turnedPoints(page);
        const QSizeF unturned = rotation % 180 == 0 ? points : points.transposed();
        const QSize turned = PieceGeometry::turnedPageSize(unturned, scale, rotation);
        // What the pieces at this scale already show, kept while in sight.
        QRegion covered;
        for (const PieceCache::Piece* piece : cache.piecesOf(page, rotation)) {
            if (piece->key.scale == scaleKey(scale) && piece->key.night == night &&
                piece->key.rect.intersects(seenPixels)) {
                covered += piece->key.rect;
                cache.markInSight(piece->key);
            }
        }
        const QRect missing = PieceGeometry::missingPiece(seenPixels, turned, covered, PieceStep);
        if (!missing.isEmpty()) {
            const QPoint centre = rect.topLeft() + missing.center() / ratio;
            sharp.append(
                {{{page, rotation, night, scaleKey(scale), missing}, false}, distance(centre, inSight.center())});
        }
        const qreal previewScale = PreviewSide / std::max(points.width(), points.height());
        const QSize previewSize = PieceGeometry::turnedPageSize(unturned, previewScale, rotation);
        const PieceKey preview{page, rotation, night, scaleKey(previewScale), QRect(QPoint(0, 0), previewSize)};
        if (!cache.markInSight(preview)) {
            previews.append({preview, true});
        }
    }
    std::stable_sort(sharp.begin(), sharp.end(),
                     [](const Wanted& a, const Wanted& b) { return a.distance < b.distance; });
    QList<PieceJob> jobs;
    for (const Wanted& wanted : std::as_const(sharp)) {
        jobs.append(wanted.job);
    }
    m_view.wantPieces(jobs + previews);
}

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
    // Whatever the cache holds of this page, the nearest scale first, each piece only where no
    // nearer one has drawn (a scaled picture costs a frame's time if drawn over the whole view, and
    // a deep zoom leaves several); pieces in the other colours only where nothing else is there.
    const qreal scale = layout.pixelsPerPoint() * devicePixelRatioF();
    QList<const PieceCache::Piece*> pieces = m_view.m_cache.piecesOf(page, layout.rotation());
    const auto remoteness = [&](const PieceCache::Piece* piece) {
        return std::abs(std::log(scaleOf(piece->key.scale) / scale)) + (piece->key.night == night ? 0 : 100);
    };
    std::stable_sort(pieces.begin(), pieces.end(), [&](const PieceCache::Piece* a, const PieceCache::Piece* b) {
        return remoteness(a) < remoteness(b);
    });
    QRegion bare = QRegion(rect.intersected(this->rect()));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const PieceCache::Piece* piece : std::as_const(pieces)) {
        if (bare.isEmpty()) {
            break;
        }
        if (piece->image.isNull()) {
            continue;
        }
        const qreal factor = layout.pixelsPerPoint() / scaleOf(piece->key.scale);
        const QRectF target(QPointF(rect.topLeft()) + QPointF(piece->key.rect.topLeft()) * factor,
                            QSizeF(piece->key.rect.size()) * factor);
        if (!bare.intersects(target.toAlignedRect())) {
            continue;
        }
        painter.setClipRegion(bare);
        painter.drawImage(target, piece->image);
        // The whole pixels it covers; its edges, where it covers part of a pixel, stay bare.
        bare -= QRect(QPoint(int(std::ceil(target.left())), int(std::ceil(target.top()))),
                      QPoint(int(std::floor(target.right())) - 1, int(std::floor(target.bottom())) - 1));
    }
    painter.restore();
}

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
            m_view.setZoomAround(m_view.zoom() * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QWidget::event(event);
}
