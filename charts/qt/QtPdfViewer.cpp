/*
 * Holds the plugin's PdfViewer and records what is asked of it before that viewer exists. pages()
 * makes the viewer in one of three ways: at construction if the plugin is already loaded, after
 * the first frame, or on the first openDocument. Each setter stores its value and forwards it only
 * once a viewer exists. pages() then replays the stored navigation bar, aircraft and bar item into
 * the new viewer. If loading fails, a note label takes the viewer's place.
 */
#include "charts/qt/QtPdfViewer.h"

#include "charts/qt/PdfViewerPlugin.h"
#include "platform/qt/AfterFirstFrame.h"
#include "platform/qt/ProgramPlugin.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

QtPdfViewer::QtPdfViewer(ViewerSession& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setFocusPolicy(Qt::StrongFocus);
    if (ProgramPlugin::isLoaded(PdfViewerPlugin::FileName)) {
        pages();
    } else {
        new AfterFirstFrame(this, [this] { pages(); });
    }
}

PdfViewer* QtPdfViewer::pages() {
    // Either pointer being set means the plugin was already tried, so a failed load is never
    // retried and a second viewer is never made.
    if (m_pages || m_missing) {
        return m_pages;
    }
    QString error;
    auto* factory = ProgramPlugin::factory<PdfViewerFactory>(PdfViewerPlugin::FileName, &error);
    if (!factory) {
        m_missing = new QLabel(tr("The chart viewer could not be loaded (%1: %2).")
                                   .arg(QString::fromLatin1(PdfViewerPlugin::FileName), error),
                               this);
        m_missing->setObjectName(QStringLiteral("note"));
        m_missing->setWordWrap(true);
        m_missing->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_layout->addWidget(m_missing);
        return nullptr;
    }
    m_pages = factory->makeViewer(m_session, this);
    m_pages->setNavigationBarVisible(m_navigationBar);
    m_pages->setAircraft(m_aircraft);
    if (m_barItem) {
        // std::exchange clears m_barItem, so the item is handed to the plugin's viewer only once.
        m_pages->setBarItem(std::exchange(m_barItem, nullptr));
    }
    m_layout->addWidget(m_pages->widget());
    // The widget takes strong focus, and focus given to it passes on to the plugin viewer's
    // widget.
    setFocusProxy(m_pages->widget());
    return m_pages;
}

void QtPdfViewer::setBottomMargin(int pixels) {
    // A negative margin counts as 0. activate() applies the new margin at once instead of at the
    // next layout pass.
    m_layout->setContentsMargins(0, 0, 0, std::max(0, pixels));
    m_layout->activate();
}

void QtPdfViewer::setViewerVisible(bool visible) {
    setVisible(visible);
}

void QtPdfViewer::openDocument(const QString& path) {
    m_path = path;
    if (PdfViewer* viewer = pages()) {
        viewer->openDocument(path);
    }
}

void QtPdfViewer::setNavigationBarVisible(bool visible) {
    m_navigationBar = visible;
    if (m_pages) {
        m_pages->setNavigationBarVisible(visible);
    }
}

void QtPdfViewer::setAircraft(const std::optional<AircraftMark>& aircraft) {
    m_aircraft = aircraft;
    if (m_pages) {
        m_pages->setAircraft(aircraft);
    }
}

void QtPdfViewer::setBarItem(QWidget* item) {
    if (m_pages) {
        m_pages->setBarItem(item);
        return;
    }
    m_barItem = item;
    if (item) {
        if (!m_barItemHolder) {
            // The holder is made once and kept hidden, so a parked item stays out of sight while
            // still having a parent under this widget.
            m_barItemHolder = new QWidget(this);
            m_barItemHolder->hide();
        }
        item->setParent(m_barItemHolder);
    }
}

ViewerFactory qtViewers(ViewerSession& session) {
    return [&session](QWidget* parent, int clippedPixels) {
        auto* viewer = new QtPdfViewer(session, parent);
        viewer->setBottomMargin(clippedPixels);
        return static_cast<PdfViewer*>(viewer);
    };
}
