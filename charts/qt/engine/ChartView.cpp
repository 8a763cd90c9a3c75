#include "charts/qt/engine/ChartView.h"

#include "charts/qt/engine/BarIcons.h"
#include "charts/qt/engine/GeoreferenceReader.h"
#include "charts/qt/engine/PageBar.h"
#include "charts/qt/engine/PagePainter.h"
#include "charts/qt/engine/PlaceOnMap.h"
#include "charts/view/TileGeometry.h"
#include "charts/view/TileScheduler.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 16.0;
// Arrow keys move by this many pixels; Page Up and Down by the view's height less this.
constexpr int KeyStep = 40;
// Wheel scrolling: pixels for one notch (120 eighths of a degree).
constexpr int NotchPixels = 60;
constexpr qreal ZoomPerNotch = 1.25;
// The cache holds this many viewports' worth of pixels (what is in sight is kept in any case).
constexpr int ViewportsCached = 3;

// One of the view's actions: its name ("zoomInAction"; the page bar's button drops "Action"), its
// name for assistive tools and its tool tip.
struct ActionText {
    const char* name;
    const char* text;
    const char* tip;
};

constexpr ActionText PreviousPage{"previousPageAction", "Previous page", "Previous page"};
constexpr ActionText NextPage{"nextPageAction", "Next page", "Next page"};
constexpr ActionText ZoomOut{"zoomOutAction", "Zoom out", "Zoom out (\u2212)"};
constexpr ActionText ZoomIn{"zoomInAction", "Zoom in", "Zoom in (+)"};
constexpr ActionText FitWidth{"fitWidthAction", "Fit to width", "Fit to width (0)"};
constexpr ActionText FitPage{"fitPageAction", "Fit the whole page", "Fit the whole page"};
constexpr ActionText Rotate{"rotateAction", "Rotate", "Rotate a quarter turn clockwise (R)"};
constexpr ActionText Night{"nightModeAction", "Night mode", "Night colours: dark paper, light ink (N)"};
constexpr ActionText Top{"topAction", "First page", "Top of the first page (Home)"};
constexpr ActionText End{"endAction", "Last page", "End of the last page (End)"};
constexpr ActionText Place{"placeOnMapAction", "Place on map",
                           "Place on map: click a point of the page and give its position, twice or more; "
                           "saved beside the chart"};
constexpr ActionText Follow{"followAction", "Follow the aircraft",
                            "Keep the aircraft in sight as it moves; dragging or scrolling ends it (F)"};

// The key pressed, as a shortcut is written: Shift and the keypad do not count for "+" or "0".
QList<QKeySequence> pressedKeys(const QKeyEvent& event) {
    const QKeyCombination pressed = event.keyCombination();
    const Qt::KeyboardModifiers plain =
        pressed.keyboardModifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier | Qt::GroupSwitchModifier);
    return {QKeySequence(pressed), QKeySequence(QKeyCombination(plain, pressed.key()))};
}

} // namespace

ChartView::ChartView(ViewerSession& session, QWidget* parent)
    : QAbstractScrollArea(new QWidget(parent)), m_session(session), m_frame(parentWidget()),
      m_note(new QLabel(m_frame)),
      m_worker(new RenderWorker(
          [this](quint64 document, const OpenedDocument& result) { opened(document, result); },
          [this](quint64 document, const TileJob& job, const QImage& image) { rendered(document, job, image); }, this)),
      m_georeference(new GeoreferenceReader(
          session.georeferenceSource(),
          [this](quint64 document, std::shared_ptr<const ChartGeoreference> georeference) {
              georeferenceRead(document, std::move(georeference));
          },
          this)) {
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

    makeActions();
    m_frame->setObjectName(QStringLiteral("chartViewer"));
    m_frame->setFocusProxy(this);
    auto* frame = new QVBoxLayout(m_frame);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(m_bar);
    frame->addWidget(m_note);
    auto* placeStatus = new QLabel(m_frame);
    placeStatus->setContentsMargins(6, 2, 6, 2);
    frame->addWidget(placeStatus);
    frame->addWidget(this, 1);
    m_bar->hide();
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAutoFillBackground(true);
    m_note->setContentsMargins(6, 2, 6, 2);
    m_note->hide();
    connect(m_bar, &PageBar::pageWanted, this, [this](int page) {
        moved();
        goToPage(page);
    });
    // Keys, the scroll bars' own buttons and their sliders.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()}) {
        connect(bar, &QScrollBar::actionTriggered, this, &ChartView::moved);
    }
    m_place = new PlaceOnMap(this, placeStatus);
    connect(m_place, &PlaceOnMap::saved, this, &ChartView::readGeoreference);
    connect(&m_session, &ViewerSession::nightModeChanged, this, [this](bool on) {
        m_nightMode->setChecked(on);
        m_needsPaint = true;
        viewport()->update();
    });
    relayout();
}

ChartView::~ChartView() {
    // The workers' threads end before the widgets their results would reach.
    delete m_worker;
    delete m_georeference;
}

void ChartView::makeActions() {
    const auto make = [this](const ActionText& text, const QList<QKeySequence>& keys) {
        auto* action = new QAction(tr(text.text), this);
        action->setObjectName(QLatin1String(text.name));
        action->setToolTip(tr(text.tip));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        return action;
    };
    m_previousPage = make(PreviousPage, {});
    m_nextPage = make(NextPage, {});
    QAction* zoomOut = make(ZoomOut, {Qt::Key_Minus, QKeySequence::ZoomOut});
    QAction* zoomIn = make(ZoomIn, {Qt::Key_Plus, Qt::Key_Equal, QKeySequence::ZoomIn});
    QAction* fitWidth = make(FitWidth, {Qt::Key_0, Qt::CTRL | Qt::Key_0});
    QAction* fitPage = make(FitPage, {});
    QAction* rotate = make(Rotate, {Qt::Key_R});
    m_nightMode = make(Night, {Qt::Key_N});
    m_nightMode->setCheckable(true);
    m_nightMode->setChecked(m_session.nightMode());
    QAction* top = make(Top, {Qt::Key_Home, QKeySequence::MoveToStartOfDocument});
    QAction* end = make(End, {Qt::Key_End, QKeySequence::MoveToEndOfDocument});
    m_follow = make(Follow, {Qt::Key_F});
    m_follow->setCheckable(true);
    m_follow->setEnabled(false);
    m_placeOnMap = make(Place, {});
    m_placeOnMap->setCheckable(true);
    m_placeOnMap->setEnabled(false);
    for (const auto& [action, kind] : {std::pair{m_previousPage, BarIcons::Kind::PreviousPage},
                                       {m_nextPage, BarIcons::Kind::NextPage},
                                       {zoomOut, BarIcons::Kind::ZoomOut},
                                       {zoomIn, BarIcons::Kind::ZoomIn},
                                       {fitWidth, BarIcons::Kind::FitWidth},
                                       {fitPage, BarIcons::Kind::FitPage},
                                       {rotate, BarIcons::Kind::Rotate},
                                       {m_nightMode, BarIcons::Kind::NightMode},
                                       {m_follow, BarIcons::Kind::Follow},
                                       {m_placeOnMap, BarIcons::Kind::PlaceOnMap}}) {
        action->setIcon(BarIcons::icon(kind));
    }

    connect(m_previousPage, &QAction::triggered, this, [this] {
        moved();
        goToPage(currentPage() - 1);
    });
    connect(m_nextPage, &QAction::triggered, this, [this] {
        moved();
        goToPage(currentPage() + 1);
    });
    connect(zoomOut, &QAction::triggered, this, &ChartView::zoomOut);
    connect(zoomIn, &QAction::triggered, this, &ChartView::zoomIn);
    connect(fitWidth, &QAction::triggered, this, &ChartView::fitWidth);
    connect(fitPage, &QAction::triggered, this, &ChartView::fitPage);
    connect(rotate, &QAction::triggered, this, &ChartView::rotate);
    // Toggled, not triggered: assistive tools switch the bar's button without a click.
    connect(m_nightMode, &QAction::toggled, &m_session, &ViewerSession::setNightMode);
    connect(top, &QAction::triggered, this, [this] {
        moved();
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    });
    connect(end, &QAction::triggered, this, [this] {
        moved();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
    // Toggled: assistive tools switch the bar's button without a click.
    connect(m_follow, &QAction::toggled, this, [this](bool on) {
        if (on) {
            keepInSight(true);
        }
    });
    connect(m_placeOnMap, &QAction::toggled, this, [this](bool on) {
        if (on) {
            m_place->start(m_path);
        } else {
            m_place->stop();
        }
        viewport()->setCursor(on ? Qt::CrossCursor : Qt::OpenHandCursor);
    });
    m_bar = new PageBar(
        {m_previousPage, m_nextPage, zoomOut, zoomIn, fitWidth, fitPage, rotate, m_nightMode, m_follow, m_placeOnMap},
        m_frame);
}

void ChartView::openDocument(const QString& path) {
    m_path = path;
    m_document = m_worker->open(path);
    m_opening = true;
    m_complete = false;
    m_cache.clear();
    m_failedPages.clear();
    m_wanted.clear();
    m_layout.setPages({});
    m_bar->setOutline({});
    m_note->hide();
    m_aircraft.setGeoreference(nullptr);
    m_follow->setEnabled(false);
    m_placeOnMap->setChecked(false);
    m_placeOnMap->setEnabled(false);
    m_georeferencePending = false;
    if (m_aircraftGiven) {
        readGeoreference();
    }
    relayout();
}

void ChartView::opened(quint64 document, const OpenedDocument& result) {
    if (document != m_document) {
        return;
    }
    if (!m_opening) {
        // The same document measured in full: where the user is stays.
        m_complete = true;
        m_bar->setOutline(result.outline);
        m_layout.setPages(result.pages);
        relayout();
        return;
    }
    m_opening = false;
    m_complete = result.complete;
    m_note->setText(result.note);
    m_note->setVisible(!result.note.isEmpty());
    m_bar->setOutline(result.outline);
    const ChartPlace place = m_session.place(m_path).value_or(ChartPlace{});
    m_placeOnMap->setEnabled(!result.pages.isEmpty());
    m_zoomMode = place.zoomMode;
    m_zoom = place.zoom;
    m_rotation = place.rotation;
    m_anchorPage = std::clamp(place.page, 0, std::max(0, int(result.pages.size()) - 1));
    m_anchorPoint = place.point;
    m_layout.setRotation(m_rotation);
    m_layout.setPages(result.pages);
    if (place == ChartPlace{}) {
        // A chart never seen: the top of its first page.
        m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
    }
    relayout();
    // The worker may begin the first page now rather than after the paint this asks for.
    if (isVisible() && pageCount() > 0) {
        askForTiles(tilesInSight());
    }
}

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
    m_needsPaint = true;
    viewport()->update();
    emit tileRendered(job.key.page);
}

void ChartView::setBarItem(QWidget* item) {
    m_bar->setItem(item);
}

void ChartView::setNavigationBarVisible(bool visible) {
    m_bar->setVisible(visible);
}

int ChartView::currentPage() const {
    if (pageCount() == 0) {
        return 0;
    }
    const QScrollBar* down = verticalScrollBar();
    if (down->maximum() > 0 && down->value() >= down->maximum()) {
        return pageCount() - 1;
    }
    return m_layout.pageAt(down->value() + viewport()->height() / 3);
}

qreal ChartView::zoom() const {
    switch (m_zoomMode) {
    case ChartPlace::Zoom::FitWidth:
        return m_layout.fitWidth(viewport()->width()) * 72.0 / logicalDpiX();
    case ChartPlace::Zoom::FitPage:
        return m_layout.fitPage(viewport()->size()) * 72.0 / logicalDpiX();
    case ChartPlace::Zoom::Custom:
        break;
    }
    return m_zoom;
}

qreal ChartView::pixelsPerPoint() const {
    return zoom() * logicalDpiX() / 72.0;
}

void ChartView::zoomIn() {
    setZoom(zoom() * ZoomStep);
}

void ChartView::zoomOut() {
    setZoom(zoom() / ZoomStep);
}

void ChartView::setZoom(qreal zoom) {
    setZoomAround(zoom, QPointF(viewport()->width() / 2.0, viewport()->height() / 2.0));
}

void ChartView::fitWidth() {
    m_zoomMode = ChartPlace::Zoom::FitWidth;
    relayout();
    remember();
}

void ChartView::fitPage() {
    m_zoomMode = ChartPlace::Zoom::FitPage;
    anchorAtTopOf(currentPage());
    relayout();
    remember();
}

void ChartView::rotate() {
    if (pageCount() == 0) {
        return;
    }
    const int page = currentPage();
    m_rotation = TileGeometry::normalisedRotation(m_rotation + 90);
    m_layout.setRotation(m_rotation);
    anchorAtTopOf(page);
    relayout();
    remember();
}

bool ChartView::isSettled() const {
    return !m_opening && m_complete && !m_georeferencePending && !m_needsPaint && m_wanted.isEmpty();
}

bool ChartView::isSharp() const {
    return !m_opening && !m_needsPaint &&
           std::none_of(m_wanted.cbegin(), m_wanted.cend(), [](const TileJob& job) { return !job.preview; });
}

void ChartView::setZoomAround(qreal zoom, QPointF at) {
    if (pageCount() == 0) {
        return;
    }
    if (m_follow->isChecked()) {
        // Following, the zoom keeps the aircraft where it is.
        if (const std::optional<QPointF> aircraft = m_aircraft.followed(aircraftView(), currentPage());
            aircraft && viewport()->rect().contains(aircraft->toPoint())) {
            at = *aircraft;
        }
    }
    const QPointF content = QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) + at;
    const int page = m_layout.pageAt(int(content.y()));
    const QPointF point = m_layout.pointOn(page, content);
    m_zoomMode = ChartPlace::Zoom::Custom;
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    relayout();
    // The point under the pointer stays under it.
    const QPointF topLeft = m_layout.contentOf(page, point) - at;
    horizontalScrollBar()->setValue(int(std::lround(topLeft.x())));
    verticalScrollBar()->setValue(int(std::lround(topLeft.y())));
    remember();
}

void ChartView::goToPage(int page) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    anchorAtTopOf(page);
    relayout();
    remember();
}

void ChartView::anchorAtTopOf(int page) {
    m_anchorPage = page;
    m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
}

void ChartView::scrollBy(QPoint pixels) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + pixels.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() + pixels.y());
}

// Scrolled pages are painted anew from the cache: nothing of the viewport is moved.
void ChartView::scrollContentsBy(int, int) {
    if (!m_placing && pageCount() > 0) {
        // Scrolled by the user: the anchor follows.
        const QPointF content(horizontalScrollBar()->value(), verticalScrollBar()->value());
        m_anchorPage = m_layout.pageAt(int(content.y()));
        m_anchorPoint = m_layout.pointOn(m_anchorPage, content);
        remember();
    }
    updateBar();
    m_needsPaint = true;
    viewport()->update();
}

void ChartView::remember() {
    if (pageCount() > 0) {
        m_session.remember(m_path, {m_zoomMode, zoom(), m_rotation, m_anchorPage, m_anchorPoint});
    }
}

void ChartView::relayout() {
    m_layout.setViewWidth(viewport()->width());
    m_layout.setPixelsPerPoint(pixelsPerPoint());
    // The scroll bar across is shown here rather than as needed, which Qt decides only later; when
    // it comes or goes the viewport's height changes and this runs again within.
    setHorizontalScrollBarPolicy(m_layout.contentSize().width() > viewport()->width() ? Qt::ScrollBarAlwaysOn
                                                                                      : Qt::ScrollBarAlwaysOff);
    m_layout.setPixelsPerPoint(pixelsPerPoint());
    const QSize content = m_layout.contentSize();
    {
        const QScopedValueRollback placing(m_placing, true);
        horizontalScrollBar()->setRange(0, std::max(0, content.width() - viewport()->width()));
        verticalScrollBar()->setRange(0, std::max(0, content.height() - viewport()->height()));
        horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - KeyStep));
        verticalScrollBar()->setPageStep(std::max(1, viewport()->height() - KeyStep));
        if (pageCount() > 0) {
            const QPointF topLeft = m_layout.contentOf(m_anchorPage, m_anchorPoint);
            horizontalScrollBar()->setValue(int(std::lround(topLeft.x())));
            verticalScrollBar()->setValue(int(std::lround(topLeft.y())));
        }
    }
    // Tiles keep three bytes a pixel (RenderWorker).
    const qreal ratio = viewport()->devicePixelRatioF();
    const qint64 viewportBytes = qint64(viewport()->width()) * viewport()->height() * 3 * ratio * ratio;
    m_cache.setBudget(ViewportsCached * viewportBytes);
    updateBar();
    m_needsPaint = true;
    viewport()->update();
}

void ChartView::updateBar() {
    const int page = currentPage();
    m_bar->setPage(page, pageCount());
    m_bar->setPageNote(m_aircraft.describe(page));
    m_previousPage->setEnabled(pageCount() > 0 && page > 0);
    m_nextPage->setEnabled(pageCount() > 0 && page < pageCount() - 1);
    switch (m_zoomMode) {
    case ChartPlace::Zoom::FitWidth:
        m_bar->setZoomText(tr("Fit width"));
        break;
    case ChartPlace::Zoom::FitPage:
        m_bar->setZoomText(tr("Fit page"));
        break;
    case ChartPlace::Zoom::Custom:
        m_bar->setZoomText(tr("%1 %").arg(qRound(m_zoom * 100)));
        break;
    }
}

void ChartView::wantTiles(const QList<TileJob>& jobs) {
    m_needsPaint = false;
    askForTiles(jobs);
}

void ChartView::askForTiles(const QList<TileJob>& jobs) {
    if (jobs != m_wanted) {
        m_wanted = jobs;
        m_worker->want(m_document, jobs);
    }
}

QRect ChartView::sight() const {
    return {QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value()), viewport()->size()};
}

QList<TileJob> ChartView::tilesInSight() {
    return TileScheduler::tilesWanted(m_layout, {sight(), viewport()->devicePixelRatioF(), m_session.nightMode()},
                                      m_failedPages, m_cache);
}

void ChartView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const bool night = m_session.nightMode();
    painter.fillRect(event->rect(), PagePainter::surround(palette().color(QPalette::Dark), night));
    m_cache.beginFrame();
    if (pageCount() == 0 || !isVisible()) {
        m_aircraftDrawn = {};
        wantTiles({});
        return;
    }
    const QRect inSight = sight();
    const QPoint scroll = inSight.topLeft();
    const qreal ratio = viewport()->devicePixelRatioF();
    for (int page = std::max(0, m_layout.pageAt(inSight.top())); page < pageCount(); ++page) {
        const QRect rect = m_layout.pageRect(page);
        if (rect.top() > inSight.bottom()) {
            break;
        }
        if (rect.intersects(inSight)) {
            PagePainter::paintPage(painter, m_cache, m_layout, page, rect.translated(-scroll), viewport()->rect(),
                                   night, m_failedPages.contains(page), m_layout.pixelsPerPoint() * ratio);
        }
    }
    m_aircraftDrawn = aircraftReach();
    m_aircraft.paint(painter, aircraftView(), night);
    wantTiles(tilesInSight());
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

void ChartView::hideEvent(QHideEvent* event) {
    // Pictures of pages take more memory than the document; they are rendered again when shown.
    m_cache.clear();
    wantTiles({});
    m_needsPaint = true;
    QAbstractScrollArea::hideEvent(event);
}

bool ChartView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            setZoomAround(zoom() * (1.0 + gesture->value()), gesture->position());
            return true;
        }
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ChartView::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    if (event->modifiers() & Qt::ControlModifier) {
        if (delta.y() != 0) {
            setZoomAround(zoom() * std::pow(ZoomPerNotch, delta.y() / 120.0), event->position());
        }
    } else if (!event->pixelDelta().isNull()) {
        moved();
        scrollBy(-event->pixelDelta());
    } else if (event->modifiers() & Qt::ShiftModifier) {
        moved();
        scrollBy({-(delta.y() + delta.x()) * NotchPixels / 120, 0});
    } else {
        moved();
        scrollBy(-delta * NotchPixels / 120);
    }
    event->accept();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton && m_placeOnMap->isChecked()) {
        const QPointF content =
            QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value()) + event->position();
        const int page = m_layout.pageAt(int(content.y()));
        if (page >= 0 && m_layout.pageRect(page).contains(content.toPoint())) {
            m_place->clicked(page, m_layout.unturnedPoint(page, m_layout.pointOn(page, content)));
        }
        return;
    }
    if (event->button() == Qt::LeftButton) {
        m_dragging = true;
        m_dragFrom = event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
    if (m_dragging) {
        const QPoint at = event->position().toPoint();
        if (at != m_dragFrom) {
            moved();
        }
        scrollBy(m_dragFrom - at);
        m_dragFrom = at;
    }
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        viewport()->setCursor(Qt::OpenHandCursor);
    }
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    // A key sent to the view itself (an assistive tool, a test) while the window's shortcuts did not
    // see it: the action of that key, as its shortcut would have.
    const QList<QKeySequence> pressed = pressedKeys(*event);
    for (QAction* action : actions()) {
        for (const QKeySequence& key : pressed) {
            if (action->isEnabled() && action->shortcuts().contains(key)) {
                action->trigger();
                return;
            }
        }
    }
    QAbstractScrollArea::keyPressEvent(event);
}
