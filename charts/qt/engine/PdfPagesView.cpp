#include "charts/qt/engine/PdfPagesView.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfPageRenderer>
#include <QPdfView>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 8.0;
// QPdfView's own margin around the pages, in pixels.
constexpr int PageMargin = 6;
// A document of up to this many pages is laid out at once: PDFium's first look at a page takes
// a fraction of a millisecond, so the first page of a short document would hardly come sooner.
constexpr int PagesLaidOutAtOnce = 4;

QToolButton* barButton(const QString& text, const QString& tip, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QString failureNote(QPdfDocument::Error error, const QString& path) {
    const QString name = QFileInfo(path).fileName();
    switch (error) {
    case QPdfDocument::Error::FileNotFound:
        // The document reports any file it cannot open as not found.
        return QFileInfo::exists(path) ? QStringLiteral("This chart cannot be read: %1").arg(name)
                                       : QStringLiteral("Chart file not found: %1").arg(name);
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return QStringLiteral("This chart is protected and cannot be shown: %1").arg(name);
    default:
        return QStringLiteral("This chart cannot be shown: %1").arg(name);
    }
}

} // namespace

PdfPagesView::PdfPagesView(QWidget* parent)
    : QWidget(parent), m_document(new QPdfDocument(this)), m_view(new QPdfView(this)), m_bar(new QWidget(this)),
      m_previous(barButton(QStringLiteral("\u25B2"), tr("Previous page"), m_bar)),
      m_next(barButton(QStringLiteral("\u25BC"), tr("Next page"), m_bar)), m_page(new QLabel(m_bar)),
      m_zoom(new QLabel(m_bar)), m_note(new QLabel(this)) {
    m_view->setObjectName(QStringLiteral("pdfView"));
    m_view->setDocument(m_document);
    m_renderer = m_view->findChild<QPdfPageRenderer*>();
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_view);

    m_bar->setObjectName(QStringLiteral("pageBar"));
    m_page->setObjectName(QStringLiteral("pageLabel"));
    m_zoom->setObjectName(QStringLiteral("zoomLabel"));
    QToolButton* zoomOutButton = barButton(QStringLiteral("\u2212"), tr("Zoom out"), m_bar);
    QToolButton* zoomInButton = barButton(QStringLiteral("+"), tr("Zoom in"), m_bar);
    QToolButton* fitButton = barButton(tr("Fit"), tr("Fit to width"), m_bar);
    auto* barLayout = new QHBoxLayout(m_bar);
    barLayout->setContentsMargins(4, 0, 4, 0);
    barLayout->addWidget(m_previous);
    barLayout->addWidget(m_page);
    barLayout->addWidget(m_next);
    barLayout->addStretch();
    barLayout->addWidget(zoomOutButton);
    barLayout->addWidget(m_zoom);
    barLayout->addWidget(zoomInButton);
    barLayout->addWidget(fitButton);
    m_bar->setAutoFillBackground(true);
    m_bar->hide();

    m_note->setObjectName(QStringLiteral("note"));
    m_note->setAutoFillBackground(true);
    m_note->setContentsMargins(6, 2, 6, 2);
    m_note->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_bar);
    layout->addWidget(m_note);
    layout->addWidget(m_view, 1);

    connect(m_previous, &QToolButton::clicked, this, [this] { goToPage(currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { goToPage(currentPage() + 1); });
    connect(zoomOutButton, &QToolButton::clicked, this, &PdfPagesView::zoomOut);
    connect(zoomInButton, &QToolButton::clicked, this, &PdfPagesView::zoomIn);
    connect(fitButton, &QToolButton::clicked, this, &PdfPagesView::fitWidth);
    connect(m_view->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &PdfPagesView::updateBar);
    connect(m_view, &QPdfView::zoomFactorChanged, this, &PdfPagesView::updateBar);
    connect(m_view, &QPdfView::zoomModeChanged, this, &PdfPagesView::updateBar);
    if (m_renderer) {
        connect(m_renderer, &QPdfPageRenderer::pageRendered, this, &PdfPagesView::firstPageRendered);
    }
    // A scroll down while the first page is shown alone needs the other pages.
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &PdfPagesView::measureOtherPages);
    updateBar();
}

PdfPagesView::~PdfPagesView() {
    m_measurer.stop();
    // The view and its navigator still signal while the children are deleted, after this object
    // has stopped being a viewer.
    disconnect(m_view, nullptr, this, nullptr);
    disconnect(m_view->pageNavigator(), nullptr, this, nullptr);
    disconnect(m_view->verticalScrollBar(), nullptr, this, nullptr);
    if (m_renderer) {
        disconnect(m_renderer, nullptr, this, nullptr);
    }
}

void PdfPagesView::setBottomMargin(int pixels) {
    m_bottomMargin = std::max(0, pixels);
    applyMargins();
}

void PdfPagesView::applyMargins() {
    m_view->setDocumentMargins(QMargins(PageMargin, PageMargin, PageMargin, PageMargin + m_bottomMargin + m_reserved));
}

QSize PdfPagesView::firstPageSize() const {
    // As the view works it out, from the primary screen's resolution.
    QSize size =
        (m_document->pagePointSize(0) * QGuiApplication::primaryScreen()->logicalDotsPerInch() / 72.0).toSize();
    if (size.isEmpty()) {
        return {};
    }
    const QMargins margins = m_view->documentMargins();
    size *= qreal(m_view->viewport()->width() - margins.left() - margins.right()) / size.width();
    return size;
}

int PdfPagesView::reservedHeight() const {
    const QSize first = firstPageSize();
    return first.isEmpty() ? 0 : (pageCount() - 1) * (first.height() + m_view->pageSpacing());
}

void PdfPagesView::openDocument(const QString& path) {
    m_measurer.stop();
    ++m_generation;
    m_pending = false;
    m_measuring = false;
    m_firstPageRendered = false;
    m_firstPage = QImage();
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    // Loading lays out the current page alone: the first one.
    m_view->setPageMode(QPdfView::PageMode::SinglePage);
    m_view->pageNavigator()->clear();
    m_reserved = 0;
    applyMargins();
    if (path.isEmpty()) {
        m_document->close();
        showNote(tr("No chart to show"));
    } else {
        const QPdfDocument::Error error = m_document->load(path);
        if (error != QPdfDocument::Error::None || m_document->pageCount() == 0) {
            m_document->close();
            showNote(failureNote(error, path));
        } else {
            showNote({});
        }
    }
    m_view->verticalScrollBar()->setValue(0);
    m_view->horizontalScrollBar()->setValue(0);
    m_pending = m_renderer && pageCount() > PagesLaidOutAtOnce;
    m_firstPageWanted = m_renderer && !m_pending && pageCount() > 1;
    if (m_pending) {
        m_reserved = reservedHeight();
        applyMargins();
    } else {
        m_view->setPageMode(QPdfView::PageMode::MultiPage);
    }
    updateBar();
}

void PdfPagesView::setNavigationBarVisible(bool visible) {
    m_bar->setVisible(visible);
}

int PdfPagesView::pageCount() const {
    return m_document->status() == QPdfDocument::Status::Ready ? m_document->pageCount() : 0;
}

int PdfPagesView::currentPage() const {
    return m_view->pageNavigator()->currentPage();
}

qreal PdfPagesView::zoom() const {
    if (!fitsWidth()) {
        return m_view->zoomFactor();
    }
    // QPdfView works the fitted factor out while it lays the pages out; this is the same sum.
    qreal widest = 0;
    for (int page = 0; page < pageCount(); ++page) {
        widest = std::max(widest, m_document->pagePointSize(page).width());
    }
    if (widest <= 0) {
        return 1.0;
    }
    const QMargins margins = m_view->documentMargins();
    const qreal available = m_view->viewport()->width() - margins.left() - margins.right();
    return available / (widest * logicalDpiX() / 72.0);
}

bool PdfPagesView::fitsWidth() const {
    return m_view->zoomMode() == QPdfView::ZoomMode::FitToWidth;
}

void PdfPagesView::zoomIn() {
    setZoom(zoom() * ZoomStep);
}

void PdfPagesView::zoomOut() {
    setZoom(zoom() / ZoomStep);
}

void PdfPagesView::fitWidth() {
    m_view->setZoomMode(QPdfView::ZoomMode::FitToWidth);
}

void PdfPagesView::firstPageRendered(int page, QSize size, const QImage& image, QPdfDocumentRenderOptions options) {
    if (!m_pending || page != 0) {
        return;
    }
    m_firstPage = image;
    m_firstPageSize = size;
    m_firstPageOptions = options;
    m_firstPageRendered = true;
}

void PdfPagesView::measureOtherPages() {
    if (!m_pending || m_measuring) {
        return;
    }
    m_measuring = true;
    const int generation = m_generation;
    m_measurer.start(m_document, 1, this, [this, generation] {
        if (generation == m_generation) {
            finishLayout();
        }
    });
}

void PdfPagesView::finishLayout() {
    if (!m_pending) {
        return;
    }
    m_measurer.stop();
    m_pending = false;
    // Laid out with the space still kept, the pages keep the scroll where it was.
    m_view->setPageMode(QPdfView::PageMode::MultiPage);
    m_reserved = 0;
    applyMargins();
    if (!m_firstPage.isNull()) {
        // The view forgot its pictures when it laid the pages out again; the first page is the same.
        emit m_renderer->pageRendered(0, m_firstPageSize, m_firstPage, m_firstPageOptions, 0);
        m_firstPage = QImage();
    }
    // Shown alone, the first page was the current one wherever the scroll was; the view finds the
    // page in sight again when it scrolls.
    QScrollBar* scroll = m_view->verticalScrollBar();
    const int top = scroll->value();
    if (top > 0) {
        scroll->setValue(top - 1);
        scroll->setValue(top);
    }
}

bool PdfPagesView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view->viewport() && event->type() == QEvent::Paint && m_firstPageWanted) {
        // The view asks for the pages in sight in no set order. Asked for before them, the first
        // page is rendered first; the view's own request for it, being the same, joins this one.
        m_firstPageWanted = false;
        m_renderer->requestPage(0, firstPageSize() * m_view->devicePixelRatioF());
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Paint && m_pending && m_firstPageRendered) {
        // Once this paint has put the first page on the screen: then the first page has had
        // QtPdf's lock and the processors to itself.
        QMetaObject::invokeMethod(this, &PdfPagesView::measureOtherPages, Qt::QueuedConnection);
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Resize && m_pending) {
        // The first page takes the new width: its picture is rendered again, the space redone.
        m_firstPage = QImage();
        m_reserved = reservedHeight();
        applyMargins();
    }
    if (watched == m_view && event->type() == QEvent::Hide) {
        releasePictures();
    }
    if (watched == m_view->viewport() && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            const int delta = wheel->angleDelta().y();
            if (delta > 0) {
                zoomIn();
            } else if (delta < 0) {
                zoomOut();
            }
            return true;
        }
    } else if (watched == m_view && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            zoomIn();
            return true;
        case Qt::Key_Minus:
            zoomOut();
            return true;
        case Qt::Key_0:
            fitWidth();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PdfPagesView::releasePictures() {
    m_firstPage = QImage();
    // The view forgets its pictures whenever its layout changes; a margin one pixel taller and back
    // again changes nothing else. Grown first, the scroll range never shrinks below where it was.
    const QMargins margins = m_view->documentMargins();
    m_view->setDocumentMargins(margins + QMargins(0, 0, 0, 1));
    m_view->setDocumentMargins(margins);
}

void PdfPagesView::setZoom(qreal factor) {
    finishLayout();
    m_view->setZoomFactor(std::clamp(factor, MinZoom, MaxZoom));
    m_view->setZoomMode(QPdfView::ZoomMode::Custom);
}

void PdfPagesView::showNote(const QString& text) {
    m_note->setText(text);
    m_note->setVisible(!text.isEmpty());
}

void PdfPagesView::goToPage(int page) {
    if (page >= 0 && page < pageCount()) {
        finishLayout();
        m_view->pageNavigator()->jump(page, {}, m_view->zoomFactor());
    }
}

void PdfPagesView::updateBar() {
    const int pages = pageCount();
    m_page->setText(pages > 0 ? tr("Page %1 of %2").arg(currentPage() + 1).arg(pages) : tr("No pages"));
    m_previous->setEnabled(pages > 0 && currentPage() > 0);
    m_next->setEnabled(pages > 0 && currentPage() < pages - 1);
    m_zoom->setText(fitsWidth() ? tr("Fit width") : tr("%1 %").arg(qRound(zoom() * 100)));
}
