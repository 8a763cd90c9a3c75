/*
 * Both chooses the tiles and paces the renderer's thread. tilesWanted walks the layout's pages
 * from the one at the top of sight to the last that starts above its bottom. For each page it
 * builds one sharp tile from what the cache lacks, plus a preview where none is cached, and orders
 * the sharp tiles by distance from the middle. The view hands that list to want(); the thread
 * calls next() and reports each tile through rendered(). m_busyAt, moved by opened, want and sharp
 * renders, holds back measuring and previews until RestDelay has passed.
 */
#include "charts/view/TileScheduler.h"

#include "charts/view/TileGeometry.h"

#include <QRegion>

#include <algorithm>
#include <cmath>

namespace {

qint64 squaredDistance(QPoint a, QPoint b) {
    const QPoint d = a - b;
    return qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
}

struct Sharp {
    TileJob job;
    qint64 distance;
};

} // namespace

// m_busyAt is initialised by calling m_clock, which works only because m_clock is declared before
// it.
TileScheduler::TileScheduler(Clock clock) : m_clock(std::move(clock)), m_busyAt(m_clock()) {}

QList<TileJob> TileScheduler::tilesWanted(const PageLayout& layout, const Sight& sight, const QSet<int>& failedPages,
                                          TileCache& cache) {
    const QRect inSight = sight.content;
    const int rotation = layout.rotation();
    const qreal ratio = sight.ratio;
    const qreal scale = layout.pixelsPerPoint() * ratio;
    QList<Sharp> sharp;
    QList<TileJob> previews;
    // Starts at the page at the top of sight, clamped to 0 should pageAt give a negative index;
    // the break below takes the pages as laid out from top to bottom.
    for (int page = std::max(0, layout.pageAt(inSight.top())); page < layout.count(); ++page) {
        const QRect rect = layout.pageRect(page);
        if (rect.top() > inSight.bottom()) {
            break;
        }
        // A page inside the vertical range that does not meet the sight, or one in failedPages, is
        // skipped.
        if (!rect.intersects(inSight) || failedPages.contains(page)) {
            continue;
        }
        const QRectF seen = QRectF(rect.intersected(inSight).translated(-rect.topLeft()));
        // Floor and ceil widen the seen logical rectangle to every device pixel it touches.
        const QRect seenPixels(
            QPoint(int(std::floor(seen.left() * ratio)), int(std::floor(seen.top() * ratio))),
            QPoint(int(std::ceil(seen.right() * ratio)) - 1, int(std::ceil(seen.bottom() * ratio)) - 1));
        const QSizeF points = layout.turnedPoints(page);
        const QSizeF unturned = rotation % 180 == 0 ? points : points.transposed();
        const QSize turned = TileGeometry::turnedPageSize(unturned, scale, rotation);
        // What the tiles at this scale already show, kept while in sight.
        QRegion covered;
        for (const TileCache::Tile* tile : cache.tilesOf(page, rotation)) {
            // Only tiles at this exact scale key and colours that touch what is seen count as
            // cover; marking them keeps trim from dropping them while this sight lasts.
            if (tile->key.scale == scaleKey(scale) && tile->key.night == sight.night &&
                tile->key.rect.intersects(seenPixels)) {
                covered += tile->key.rect;
                cache.markInSight(tile->key);
            }
        }
        const QRect missing = TileGeometry::missingTile(seenPixels, turned, covered, TileStep);
        if (!missing.isEmpty()) {
            // The tile's centre is brought back to logical content coordinates to compare it with
            // the centre of sight.
            const QPoint centre = rect.topLeft() + missing.center() / ratio;
            sharp.append({{{page, rotation, sight.night, scaleKey(scale), missing}, false},
                          squaredDistance(centre, inSight.center())});
        }
        // The page's longer side in points is scaled to PreviewSide device pixels.
        const qreal previewScale = PreviewSide / std::max(points.width(), points.height());
        const QSize previewSize = TileGeometry::turnedPageSize(unturned, previewScale, rotation);
        const TileKey preview{page, rotation, sight.night, scaleKey(previewScale), QRect(QPoint(0, 0), previewSize)};
        if (!cache.markInSight(preview)) {
            previews.append({preview, true});
        }
    }
    // The sort is stable, so pages equally far away stay in page order.
    std::stable_sort(sharp.begin(), sharp.end(),
                     [](const Sharp& a, const Sharp& b) { return a.distance < b.distance; });
    QList<TileJob> jobs;
    for (const Sharp& wanted : std::as_const(sharp)) {
        jobs.append(wanted.job);
    }
    // Previews come after every sharp tile, as next() expects.
    return jobs + previews;
}

// Opening restarts the rest period, so measuring and previews wait RestDelay after it.
void TileScheduler::opened() {
    m_jobs.clear();
    m_toMeasure = false;
    m_busyAt = m_clock();
}

// Each new list restarts the rest period, so scrolling or zooming keeps previews waiting.
void TileScheduler::want(const QList<TileJob>& jobs) {
    m_jobs = jobs;
    m_busyAt = m_clock();
}

// Previews leave m_busyAt alone, so once the rest has come, previews follow one another without
// waiting again.
void TileScheduler::rendered(const TileJob& job) {
    if (!job.preview) {
        m_busyAt = m_clock();
    }
}

// For example, after want([sharp A, preview P]) at 0 ms, next gives Render A. After rendered(A) at
// 50 ms, next at 100 ms gives WaitUntil 350 ms. At 350 ms it gives Render P, or Measure first if
// measureLater was called.
TileScheduler::Step TileScheduler::next() {
    // Sharp tiles come first; the jobs are ordered, so once the first is a preview every one left is.
    if (!m_jobs.isEmpty() && !m_jobs.first().preview) {
        return {Step::Kind::Render, m_jobs.takeFirst(), {}};
    }
    if (m_jobs.isEmpty() && !m_toMeasure) {
        // Nothing is left to do: a default Step, whose kind is Sleep.
        return {};
    }
    if (const auto due = m_busyAt + RestDelay; m_clock() < due) {
        return {Step::Kind::WaitUntil, {}, due};
    }
    // Measuring goes before any preview, once for each call to measureLater.
    if (m_toMeasure) {
        m_toMeasure = false;
        return {Step::Kind::Measure, {}, {}};
    }
    return {Step::Kind::Render, m_jobs.takeFirst(), {}};
}
