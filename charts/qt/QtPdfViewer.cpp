#include "charts/qt/QtPdfViewer.h"

#include "charts/qt/PdfViewerEngine.h"
#include "platform/qt/AfterFirstFrame.h"
#include "platform/qt/ProgramPlugin.h"

#include <QLabel>
#include <QVBoxLayout>

QtPdfViewer::QtPdfViewer(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    if (ProgramPlugin::isLoaded(PdfViewerEnginePlugin::FileName)) {
        engine();
    } else {
        new AfterFirstFrame(this, [this] { engine(); });
    }
}

PdfViewerEngine* QtPdfViewer::engine() {
    if (m_engine || m_missing) {
        return m_engine;
    }
    QString error;
    auto* factory = ProgramPlugin::factory<PdfViewerEngineFactory>(PdfViewerEnginePlugin::FileName, &error);
    if (!factory) {
        m_missing = new QLabel(tr("The chart viewer could not be loaded (%1: %2).")
                                   .arg(QString::fromLatin1(PdfViewerEnginePlugin::FileName), error),
                               this);
        m_missing->setObjectName(QStringLiteral("note"));
        m_missing->setWordWrap(true);
        m_missing->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        layout()->addWidget(m_missing);
        return nullptr;
    }
    m_engine = factory->makeEngine(this);
    m_engine->setBottomMargin(m_bottomMargin);
    m_engine->setNavigationBarVisible(m_navigationBar);
    layout()->addWidget(m_engine->widget());
    setFocusProxy(m_engine->widget());
    return m_engine;
}

void QtPdfViewer::setBottomMargin(int pixels) {
    m_bottomMargin = pixels;
    if (m_engine) {
        m_engine->setBottomMargin(pixels);
    }
}

void QtPdfViewer::setViewerVisible(bool visible) {
    setVisible(visible);
}

void QtPdfViewer::openDocument(const QString& path) {
    m_path = path;
    if (PdfViewerEngine* pages = engine()) {
        pages->openDocument(path);
    }
}

void QtPdfViewer::setNavigationBarVisible(bool visible) {
    m_navigationBar = visible;
    if (m_engine) {
        m_engine->setNavigationBarVisible(visible);
    }
}

int QtPdfViewer::pageCount() const {
    return m_engine ? m_engine->pageCount() : 0;
}

int QtPdfViewer::currentPage() const {
    return m_engine ? m_engine->currentPage() : 0;
}

qreal QtPdfViewer::zoom() const {
    return m_engine ? m_engine->zoom() : 1.0;
}

bool QtPdfViewer::fitsWidth() const {
    return m_engine ? m_engine->fitsWidth() : true;
}

void QtPdfViewer::zoomIn() {
    if (m_engine) {
        m_engine->zoomIn();
    }
}

void QtPdfViewer::zoomOut() {
    if (m_engine) {
        m_engine->zoomOut();
    }
}

void QtPdfViewer::fitWidth() {
    if (m_engine) {
        m_engine->fitWidth();
    }
}

void QtPdfViewer::rotate() {
    if (m_engine) {
        m_engine->rotate();
    }
}

int QtPdfViewer::rotation() const {
    return m_engine ? m_engine->rotation() : 0;
}

bool QtPdfViewer::isSettled() const {
    return m_engine && m_engine->isSettled();
}

quint64 QtPdfViewer::tilesRendered() const {
    return m_engine ? m_engine->tilesRendered() : 0;
}
