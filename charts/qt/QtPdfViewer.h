#pragma once

#include "charts/PdfViewer.h"

#include <QWidget>

class PdfViewerEngine;
class QLabel;

// The chart viewer of both windows. The pages, page bar and zoom are its engine's
// (PdfViewerEngine, made by the plugin libskyfolio-pdf.so); this widget holds the engine and what
// was asked of it before it was made. The plugin is loaded once a first window has been painted and
// the event loop has gone idle, and the engine made then; a chart asked for before that moment
// loads it at once. When the plugin is already loaded (a window made later) the engine is made with
// the viewer. Without the plugin (missing, broken, or of another version) the viewer says so where
// the pages would be.
class QtPdfViewer : public QWidget, public PdfViewer {
    Q_OBJECT

public:
    explicit QtPdfViewer(QWidget* parent = nullptr);

    // Extra blank space after the last page, in pixels: as tall as the part of this widget that
    // its container clips, so that the end of the last page can still be scrolled into sight.
    void setBottomMargin(int pixels);

    void setViewerVisible(bool visible) override;
    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;

    // The path last passed to openDocument.
    QString documentPath() const { return m_path; }
    // Pages of the open document; 0 when none could be opened.
    int pageCount() const;
    // 0-based page in the upper part of the view.
    int currentPage() const;
    // Pixels per point relative to the screen's resolution: 1.0 shows the page at its real size.
    qreal zoom() const;
    bool fitsWidth() const;

    void zoomIn();
    void zoomOut();
    void fitWidth();
    // A quarter turn clockwise; rotation() is 0, 90, 180 or 270.
    void rotate();
    int rotation() const;
    // Whether the document is open and everything in sight is drawn sharp.
    bool isSettled() const;
    // Tiles of pages rendered so far.
    quint64 tilesRendered() const;

private:
    // The engine, made first when there is none; null when the plugin cannot be loaded.
    PdfViewerEngine* engine();

    QString m_path;
    int m_bottomMargin = 0;
    bool m_navigationBar = false;
    PdfViewerEngine* m_engine = nullptr;
    QLabel* m_missing = nullptr;
};
