#include "charts/qt/engine/ChartView.h"

#include "charts/qt/engine/ChartCanvas.h"
#include "charts/qt/engine/PageBar.h"
#include "charts/view/TileGeometry.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 16.0;
// Arrow keys move by this many pixels; Page Up and Down by the view's height less this.
constexpr int KeyStep = 40;
// The cache holds this many viewports' worth of pixels (what is in sight is kept in any case).
constexpr int ViewportsCached = 4;

} // namespace

ChartView::ChartView(ViewerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_bar(new PageBar(this)), m_note(new QLabel(this)),
      m_canvas(new ChartCanvas(*this)), m_vertical(new QScrollBar(Qt::Vertical, this)),
      m_horizontal(new QScrollBar(Qt::Horizontal, this)),
      m_worker(new RenderWorker(
          [this](quint64 document, const OpenedDocument& result) { opened(document, result); },
          [this](quint64 document, const TileJob& job, const QImage& image) { rendered(document, job, image); },
          this)) {
    setObjectName(QStringLiteral("chartView"));
    setFocusPolicy(Qt::StrongFocus);
    m_bar->hide();
    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAutoFillBackground(true);
    m_note->setContentsMargins(6, 2, 6, 2);
    m_note->hide();
    m_vertical->setObjectName(QStringLiteral("verticalScrollBar"));
    m_horizontal->setObjectName(QStringLiteral("horizontalScrollBar"));
    m_vertical->setFocusPolicy(Qt::NoFocus);
    m_horizontal->setFocusPolicy(Qt::NoFocus);
    m_bar->setNightMode(m_session.nightMode());

    connect(m_bar, &PageBar::pageWanted, this, &ChartView::goToPage);
    connect(m_bar, &PageBar::zoomInClicked, this, &ChartView::zoomIn);
    connect(m_bar, &PageBar::zoomOutClicked, this, &ChartView::zoomOut);
    connect(m_bar, &PageBar::fitWidthClicked, this, &ChartView::fitWidth);
    connect(m_bar, &PageBar::fitPageClicked, this, &ChartView::fitPage);
    connect(m_bar, &PageBar::rotateClicked, this, &ChartView::rotate);
    connect(m_bar, &PageBar::nightModeToggled, &m_session, &ViewerSession::setNightMode);
    connect(&m_session, &ViewerSession::nightModeChanged, this, [this](bool on) {
        m_bar->setNightMode(on);
        refresh();
    });
    connect(m_vertical, &QScrollBar::valueChanged, this, &ChartView::scrollMoved);
    connect(m_horizontal, &QScrollBar::valueChanged, this, &ChartView::scrollMoved);
    relayout();
}

ChartView::~ChartView() {
    // The worker's thread ends before the widgets its results would reach.
    delete m_worker;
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
    refresh();
    emit tileRendered(job.key.page);
}

void ChartView::setNavigationBarVisible(bool visible) {
    m_bar->setVisible(visible);
    relayout();
}

void ChartView::setBottomMargin(int pixels) {
    m_bottomMargin = std::max(0, pixels);
    relayout();
}

int ChartView::pageCount() const {
    return m_layout.count();
}

int ChartView::currentPage() const {
    if (pageCount() == 0) {
        return 0;
    }
    if (m_vertical->maximum() > 0 && m_vertical->value() >= m_vertical->maximum()) {
        return pageCount() - 1;
    }
    return m_layout.pageAt(m_vertical->value() + m_canvas->height() / 3);
}

qreal ChartView::zoom() const {
    switch (m_zoomMode) {
    case ChartPlace::Zoom::FitWidth:
        return m_layout.fitWidth(m_canvas->width()) * 72.0 / logicalDpiX();
    case ChartPlace::Zoom::FitPage:
        return m_layout.fitPage(m_canvas->size()) * 72.0 / logicalDpiX();
    case ChartPlace::Zoom::Custom:
        break;
    }
    return m_zoom;
}

qreal ChartView::pixelsPerPoint() const {
    return zoom() * logicalDpiX() / 72.0;
}

bool ChartView::fitsWidth() const {
    return m_zoomMode == ChartPlace::Zoom::FitWidth;
}

void ChartView::zoomIn() {
    setZoom(zoom() * ZoomStep);
}

void ChartView::zoomOut() {
    setZoom(zoom() / ZoomStep);
}

void ChartView::setZoom(qreal zoom) {
    setZoomAround(zoom, QPointF(m_canvas->width() / 2.0, m_canvas->height() / 2.0));
}

void ChartView::fitWidth() {
    m_zoomMode = ChartPlace::Zoom::FitWidth;
    relayout();
    remember();
}

void ChartView::fitPage() {
    m_zoomMode = ChartPlace::Zoom::FitPage;
    m_anchorPage = currentPage();
    m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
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
    m_anchorPage = page;
    m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
    relayout();
    remember();
}

bool ChartView::isSettled() const {
    return !m_opening && m_complete && !m_needsPaint && m_wanted.isEmpty();
}

bool ChartView::isSharp() const {
    return !m_opening && !m_needsPaint &&
           std::none_of(m_wanted.cbegin(), m_wanted.cend(), [](const TileJob& job) { return !job.preview; });
}

void ChartView::setZoomAround(qreal zoom, QPointF at) {
    if (pageCount() == 0) {
        return;
    }
    const QPointF content = QPointF(m_horizontal->value(), m_vertical->value()) + at;
    const int page = m_layout.pageAt(int(content.y()));
    const QPointF point = m_layout.pointOn(page, content);
    m_zoomMode = ChartPlace::Zoom::Custom;
    m_zoom = std::clamp(zoom, MinZoom, MaxZoom);
    relayout();
    scrollTo(m_layout.contentOf(page, point) - at);
    scrollMoved();
}

void ChartView::goToPage(int page) {
    if (page < 0 || page >= pageCount()) {
        return;
    }
    m_anchorPage = page;
    m_anchorPoint = QPointF(0, -PageLayout::Margin / pixelsPerPoint());
    relayout();
    remember();
}

void ChartView::scrollBy(QPoint pixels) {
    m_horizontal->setValue(m_horizontal->value() + pixels.x());
    m_vertical->setValue(m_vertical->value() + pixels.y());
}

void ChartView::scrollTo(QPointF content) {
    m_settingScroll = true;
    m_horizontal->setValue(int(std::lround(content.x())));
    m_vertical->setValue(int(std::lround(content.y())));
    m_settingScroll = false;
}

void ChartView::scrollMoved() {
    if (m_settingScroll || pageCount() == 0) {
        return;
    }
    const QPointF content(m_horizontal->value(), m_vertical->value());
    m_anchorPage = m_layout.pageAt(int(content.y()));
    m_anchorPoint = m_layout.pointOn(m_anchorPage, content);
    remember();
    updateBar();
    refresh();
}

void ChartView::remember() {
    if (pageCount() > 0) {
        m_session.remember(m_path, {m_zoomMode, zoom(), m_rotation, m_anchorPage, m_anchorPoint});
    }
}

void ChartView::toggleNightMode() {
    m_session.setNightMode(!m_session.nightMode());
}

void ChartView::refresh() {
    m_needsPaint = true;
    m_canvas->update();
}

void ChartView::relayout() {
    const int visibleHeight = std::max(0, height() - m_bottomMargin);
    int top = 0;
    for (QWidget* above : {static_cast<QWidget*>(m_bar), static_cast<QWidget*>(m_note)}) {
        if (!above->isHidden()) {
            const int barHeight = above->sizeHint().height();
            above->setGeometry(0, top, width(), barHeight);
            top += barHeight;
        }
    }
    const int barWidth = m_vertical->sizeHint().width();
    const int barHeight = m_horizontal->sizeHint().height();
    const int canvasWidth = std::max(0, width() - barWidth);
    int canvasHeight = std::max(0, visibleHeight - top);
    m_canvas->resize(canvasWidth, canvasHeight);
    m_layout.setViewWidth(canvasWidth);
    m_layout.setPixelsPerPoint(pixelsPerPoint());
    const QSize content = m_layout.contentSize();
    const bool across = content.width() > canvasWidth;
    if (across) {
        canvasHeight = std::max(0, canvasHeight - barHeight);
    }
    m_canvas->setGeometry(0, top, canvasWidth, canvasHeight);
    m_vertical->setGeometry(canvasWidth, top, barWidth, canvasHeight);
    m_horizontal->setGeometry(0, top + canvasHeight, canvasWidth, barHeight);
    m_horizontal->setVisible(across);

    m_settingScroll = true;
    m_vertical->setRange(0, std::max(0, content.height() - canvasHeight));
    m_vertical->setPageStep(std::max(1, canvasHeight - KeyStep));
    m_vertical->setSingleStep(KeyStep);
    m_horizontal->setRange(0, std::max(0, content.width() - canvasWidth));
    m_horizontal->setPageStep(std::max(1, canvasWidth - KeyStep));
    m_horizontal->setSingleStep(KeyStep);
    m_settingScroll = false;
    if (pageCount() > 0) {
        scrollTo(m_layout.contentOf(m_anchorPage, m_anchorPoint));
    }
    // Tiles keep three bytes a pixel (RenderWorker).
    const qint64 viewportBytes = qint64(canvasWidth) * canvasHeight * 3 * devicePixelRatioF() * devicePixelRatioF();
    m_cache.setBudget(ViewportsCached * viewportBytes);
    updateBar();
    refresh();
}

void ChartView::updateBar() {
    m_bar->setPage(currentPage(), pageCount());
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
    if (jobs != m_wanted) {
        m_wanted = jobs;
        m_worker->want(m_document, jobs);
    }
}

void ChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    relayout();
}

void ChartView::hideEvent(QHideEvent* event) {
    // Pictures of pages take more memory than the document; they are rendered again when shown.
    m_cache.clear();
    wantTiles({});
    m_needsPaint = true;
    QWidget::hideEvent(event);
}

void ChartView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoomIn();
        break;
    case Qt::Key_Minus:
        zoomOut();
        break;
    case Qt::Key_0:
        fitWidth();
        break;
    case Qt::Key_R:
        rotate();
        break;
    case Qt::Key_N:
        toggleNightMode();
        break;
    case Qt::Key_Up:
        scrollBy({0, -KeyStep});
        break;
    case Qt::Key_Down:
        scrollBy({0, KeyStep});
        break;
    case Qt::Key_Left:
        scrollBy({-KeyStep, 0});
        break;
    case Qt::Key_Right:
        scrollBy({KeyStep, 0});
        break;
    case Qt::Key_PageUp:
        scrollBy({0, -m_vertical->pageStep()});
        break;
    case Qt::Key_PageDown:
        scrollBy({0, m_vertical->pageStep()});
        break;
    case Qt::Key_Home:
        m_vertical->setValue(0);
        break;
    case Qt::Key_End:
        m_vertical->setValue(m_vertical->maximum());
        break;
    default:
        QWidget::keyPressEvent(event);
        break;
    }
}
