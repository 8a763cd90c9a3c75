/*
 * A scroll area showing a chart's pages. A Camera holds layout, zoom and scroll; a RenderWorker
 * opens documents and renders tiles on its own thread and calls back with a document number; a
 * TileCache keeps the pictures that are painted. Every camera change goes through changed(), which
 * copies the camera into the scroll bars, remembers the place in the session when the user moved,
 * sizes the cache, asks for the tiles in sight and repaints. Callbacks for any document but the
 * latest opened are dropped. Place marks and the aircraft are painted over the pages.
 */
#include "charts/qt/engine/ChartView.h"

#include "charts/qt/engine/AircraftFollower.h"
#include "charts/qt/engine/PagePainter.h"
#include "charts/qt/engine/PlaceMarks.h"
#include "charts/view/TileQuery.h"

#include <QAction>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// The zoom buttons multiply or divide by 1.25.
constexpr qreal ZoomStep = 1.25;
// Arrow keys move by this many pixels; Page Up and Down by the view's height less this.
constexpr int KeyStep = 40;
// Wheel scrolling: pixels for one notch (120 eighths of a degree).
constexpr int NotchPixels = 60;
constexpr qreal ZoomPerNotch = 1.25;
// The cache holds this many viewports' worth of pixels (what is in sight is kept in any case).
constexpr int ViewportsCached = 3;

} // namespace

// The callbacks reach this object only through document numbers checked in documentOpened and
// rendered.
ChartView::ChartView(ViewerSession& session, const QAction& placeOnMap, QWidget* parent)
    : QAbstractScrollArea(parent), m_session(session), m_placeOnMap(placeOnMap),
      m_worker(new RenderWorker(
          [this](quint64 document, const OpenedDocument& result) { documentOpened(document, result); },
          [this](quint64 document, const TileJob& job, const QImage& image) { rendered(document, job, image); }, this)),
      m_camera(logicalDpiX()) {
    setObjectName(QStringLiteral("chartView"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    auto* pages = new QWidget;
    pages->setObjectName(QStringLiteral("chartPages"));
    pages->setAttribute(Qt::WA_OpaquePaintEvent);
    pages->setCursor(Qt::OpenHandCursor);
    setViewport(pages);
    verticalScrollBar()->setObjectName(QStringLiteral("verticalScrollBar"));
    horizontalScrollBar()->setObjectName(QStringLiteral("horizontalScrollBar"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setSingleStep(KeyStep);
    horizontalScrollBar()->setSingleStep(KeyStep);
    connect(&m_session, &ViewerSession::nightModeChanged, this, [this] {
        askForTiles();
        viewport()->update();
    });
    // The camera gets the across bar's height so it can decide itself whether that bar is shown
    // and what room it takes.
    m_camera.setArea(area(), horizontalScrollBar()->sizeHint().height());
    changed(false);
}

ChartView::~ChartView() {
    // The worker's thread ends before the widgets its results would reach.
    delete m_worker;
}

// The worker returns a new document number, so results still coming for the old one are ignored.
// m_opening makes the next documentOpened the first, which restores the remembered place; until
// then the camera has no pages.
void ChartView::open(const QString& path) {
    m_path = path;
    m_document = m_worker->open(path);
    m_opening = true;
    m_complete = false;
    m_cache.clear();
    m_failedPages.clear();
    m_wanted.clear();
    m_camera.open({}, std::nullopt);
    changed(false);
}

// A first result may hold pages not yet fully measured (result.complete false); a later one for
// the same document only replaces the pages, keeping zoom and scroll.
void ChartView::documentOpened(quint64 document, const OpenedDocument& result) {
    if (document != m_document) {
        return;
    }
    if (!m_opening) {
        // The same document measured in full: where the user is stays.
        m_complete = true;
        m_camera.setPages(result.pages);
        changed(false);
        emit outlineRead(result.outline);
        return;
    }
    m_opening = false;
    m_complete = result.complete;
    m_camera.open(result.pages, m_session.place(m_path));
    changed(false);
    emit opened(pageCount(), result.note);
    emit outlineRead(result.outline);
}

// A null image marks its page failed; it is still stored and taken off the wish list, so the page
// is not asked for again and shows a message instead.
void ChartView::rendered(quint64 document, const TileJob& job, const QImage& image) {
    if (document != m_document) {
        return;
    }
    ++m_tilesRendered;
    if (image.isNull()) {
        m_failedPages.insert(job.key.page);
    }
    m_cache.insert(job.key, image, job.preview);
    m_wanted.removeOne(job);
    viewport()->update();
    emit tileRendered(job.key.page);
}

// Settled means sharp, fully measured, nothing wanted, even previews, and the follower not
// reading.
bool ChartView::isSettled() const {
    return isSharp() && m_complete && m_wanted.isEmpty() && !(m_aircraft && m_aircraft->isReading());
}

// Preview jobs still pending do not count against sharpness; only full renders do.
bool ChartView::isSharp() const {
    return isVisible() && !m_opening &&
           std::none_of(m_wanted.cbegin(), m_wanted.cend(), [](const TileJob& job) { return !job.preview; });
}

QVariantList ChartView::aircraftCentres() const {
    return m_aircraft ? m_aircraft->centres() : QVariantList();
}

QVariantList ChartView::aircraftAngles() const {
    return m_aircraft ? m_aircraft->angles() : QVariantList();
}

QVariant ChartView::aircraftPointer() const {
    return m_aircraft ? m_aircraft->pointer() : QVariant();
}

// Each runway end becomes a map of its ident and its centre in viewport pixels, on the marks'
// page.
QVariantList ChartView::placedRunwayEnds() const {
    QVariantList ends;
    if (m_placeMarks) {
        for (const PlaceMarks::Runway& runway : m_placeMarks->runways) {
            for (const PlaceMarks::End& end : runway.ends) {
                ends << QVariantMap{{QStringLiteral("ident"), end.ident},
                                    {QStringLiteral("centre"), m_camera.viewOf({m_placeMarks->page, end.point})}};
            }
        }
    }
    return ends;
}

void ChartView::scrollBy(QPoint pixels) {
    m_camera.scrollBy(pixels);
    changed(true);
}

void ChartView::zoomIn() {
    setZoom(zoom() * ZoomStep);
}

void ChartView::zoomOut() {
    setZoom(zoom() / ZoomStep);
}

void ChartView::setZoom(qreal zoom) {
    const QSize view = m_camera.viewSize();
    zoomAround(zoom, QPointF(view.width() / 2.0, view.height() / 2.0));
}

void ChartView::fitWidth() {
    m_camera.fitWidth();
    changed(true);
}

void ChartView::fitPage() {
    m_camera.fitPage();
    changed(true);
}

void ChartView::rotate() {
    m_camera.rotate();
    changed(true);
}

void ChartView::goToPage(int page) {
    m_camera.goToPage(page);
    changed(true);
}

void ChartView::goToStart() {
    m_camera.scrollTo({m_camera.scroll().x(), 0});
    changed(true);
}

void ChartView::goToEnd() {
    m_camera.scrollTo({m_camera.scroll().x(), m_camera.scrollRange().y()});
    changed(true);
}

// While an aircraft follower exists and gives a zoom centre, that point stays fixed instead of
// `at`.
void ChartView::zoomAround(qreal zoom, QPointF at) {
    if (m_aircraft) {
        // Following, the zoom keeps the aircraft where it is.
        at = m_aircraft->zoomCentre().value_or(at);
    }
    m_camera.zoomAround(zoom, at);
    changed(true);
}

// m_settingBars makes scrollContentsBy ignore the value changes made here; the rollback clears it
// at the end of the block. Page steps keep 40 pixels of the last view in sight, and at least 1 for
// a tiny view. Only a move by the user is remembered as the document's place.
void ChartView::changed(bool byUser) {
    {
        // Setting the bar across lays the viewport out again, and resizeEvent finds the area the
        // camera already has.
        const QScopedValueRollback setting(m_settingBars, true);
        if (const Qt::ScrollBarPolicy across =
                m_camera.showsAcrossBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
            across != horizontalScrollBarPolicy()) {
            setHorizontalScrollBarPolicy(across);
        }
        const QPoint range = m_camera.scrollRange();
        const QSize view = m_camera.viewSize();
        horizontalScrollBar()->setRange(0, range.x());
        verticalScrollBar()->setRange(0, range.y());
        horizontalScrollBar()->setPageStep(std::max(1, view.width() - KeyStep));
        verticalScrollBar()->setPageStep(std::max(1, view.height() - KeyStep));
        horizontalScrollBar()->setValue(m_camera.scroll().x());
        verticalScrollBar()->setValue(m_camera.scroll().y());
    }
    if (const std::optional<ChartPlace> place = m_camera.place(); byUser && place) {
        m_session.remember(m_path, *place);
    }
    // Tiles keep three bytes a pixel (RenderWorker).
    const qreal ratio = viewport()->devicePixelRatioF();
    const QSize view = m_camera.viewSize();
    m_cache.setBudget(qint64(ViewportsCached * view.width() * view.height() * 3 * ratio * ratio));
    askForTiles();
    viewport()->update();
    emit cameraChanged();
}

// Hidden or empty, the wish list is emptied; otherwise the cache marks a new sight before the
// query reads it.
void ChartView::askForTiles() {
    if (!isVisible() || pageCount() == 0) {
        want({});
        return;
    }
    m_cache.beginSight();
    want(TileQuery::wanted(m_camera, viewport()->devicePixelRatioF(), m_session.nightMode(), m_failedPages, m_cache));
}

// Unchanged lists are not sent again, so repaints and small moves do not restart the worker's
// queue.
void ChartView::want(const QList<TileJob>& jobs) {
    if (jobs != m_wanted) {
        m_wanted = jobs;
        m_worker->want(m_document, jobs);
    }
}

// Adding the across bar's height back makes the area the same whether or not that bar is shown, so
// showing it does not look like a resize.
QSize ChartView::area() const {
    const int across =
        horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? horizontalScrollBar()->sizeHint().height() : 0;
    return viewport()->size() + QSize(0, across);
}

// Surround first, then pages, then place marks and the aircraft on top of them.
void ChartView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const bool night = m_session.nightMode();
    painter.fillRect(event->rect(), PagePainter::surround(palette().color(QPalette::Dark), night));
    const PageLayout& layout = m_camera.layout();
    const qreal deviceScale = layout.pixelsPerPoint() * viewport()->devicePixelRatioF();
    for (const int page : m_camera.pagesInSight()) {
        PagePainter::paintPage(painter, m_cache, layout, page, layout.pageRect(page).translated(-m_camera.scroll()),
                               viewport()->rect(), night, m_failedPages.contains(page), deviceScale);
    }
    if (m_placeMarks) {
        m_placeMarks->paint(
            painter,
            [this](QPointF point) {
                return m_camera.viewOf({m_placeMarks->page, point});
            },
            night);
    }
    if (m_aircraft) {
        m_aircraft->paint(painter, night);
    }
}

// Only a real change of area or bar height updates the camera, so laying out again after a bar
// policy change does not loop.
void ChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    const int acrossBar = horizontalScrollBar()->sizeHint().height();
    if (area() != m_camera.area() || acrossBar != m_camera.acrossBarHeight()) {
        m_camera.setArea(area(), acrossBar);
        changed(false);
    }
}

// The bars' values are read instead of the deltas, so the camera takes the bars' position as it
// stands.
void ChartView::scrollContentsBy(int, int) {
    if (m_settingBars) {
        return;
    }
    // A scroll bar moved by the user, or by the scroll area's keys.
    emit movedByUser();
    m_camera.scrollTo({horizontalScrollBar()->value(), verticalScrollBar()->value()});
    changed(true);
}

void ChartView::showEvent(QShowEvent* event) {
    QAbstractScrollArea::showEvent(event);
    // askForTiles asks for nothing while hidden, so the tiles are asked for again once shown.
    askForTiles();
}

void ChartView::hideEvent(QHideEvent* event) {
    // Pictures of pages take more memory than the document; they are rendered again when shown.
    m_cache.clear();
    want({});
    QAbstractScrollArea::hideEvent(event);
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative change: 0.1 zooms by 1.1.
            zoomAround(zoom() * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// Zooming is not reported as movedByUser; every kind of scroll is. Notches scroll 60 pixels each,
// negated so a notch back scrolls down; Shift turns them sideways.
void ChartView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    event->accept();
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta.y() != 0) {
            zoomAround(zoom() * std::pow(ZoomPerNotch, delta.y() / 120.0), event->position());
        }
        return;
    }
    emit movedByUser();
    if (!event->pixelDelta().isNull()) {
        scrollBy(-event->pixelDelta());
    } else if (event->modifiers() & Qt::ShiftModifier) {
        scrollBy({-(delta.y() + delta.x()) * NotchPixels / 120, 0});
    } else {
        scrollBy(-delta * NotchPixels / 120);
    }
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // In place-on-map mode a click on a page reports the page and its point, a click between pages
    // does nothing, and no drag starts.
    if (m_placeOnMap.isChecked()) {
        if (const std::optional<Camera::PagePoint> at = m_camera.pageAt(event->position())) {
            emit pageClicked(at->page, at->point);
        }
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position().toPoint();
    viewport()->setCursor(Qt::ClosedHandCursor);
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // A move of zero pixels neither scrolls nor counts as the user moving.
    if (at != m_dragFrom) {
        emit movedByUser();
        scrollBy(m_dragFrom - at);
    }
    m_dragFrom = at;
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        // The cursor goes back to the cross while place-on-map mode is on.
        viewport()->setCursor(m_placeOnMap.isChecked() ? Qt::CrossCursor : Qt::OpenHandCursor);
    }
}
