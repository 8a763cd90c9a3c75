#pragma once

#include "charts/qt/PdfViewerEngine.h"
#include "charts/qt/engine/PageMeasurer.h"

#include <QImage>
#include <QPdfDocumentRenderOptions>
#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfPageRenderer;
class QPdfView;
class QToolButton;

// The engine of both windows' chart viewer (QtPdfViewer), on QPdfView: every page in one scroll, fitted to the width,
// zoom with Ctrl+wheel, "+", "-" and "0" (back to the width). A page bar (page n of m, zoom) and a
// one-line note for a document that cannot be shown sit above the pages. The widget keeps the
// rectangle its window gives it; runs on the UI thread only.
//
// QPdfView lays every page out as soon as a document is loaded, and PDFium's first look at each
// page costs time that a long document would add before its first page is painted. So a document
// of more than a few pages is shown first page alone, with the space the other pages will take
// (each as tall as the first) kept below it; once the first page is drawn, a PageMeasurer looks at
// the other pages on its own thread, and then the view lays them all out in that space. Paging and
// zooming in between finish the layout at once. A shorter document is laid out at once; as the view
// asks for the pages in sight in no set order, its first page is asked for before them.
//
// A hidden view keeps its document and where it was, but not its rendered pages.
class PdfPagesView : public QWidget, public PdfViewerEngine {
    Q_OBJECT

public:
    explicit PdfPagesView(QWidget* parent = nullptr);
    ~PdfPagesView() override;
    PdfPagesView(const PdfPagesView&) = delete;
    PdfPagesView& operator=(const PdfPagesView&) = delete;

    // Extra blank space after the last page, in pixels: as tall as the part of this widget that
    // its container clips, so that the end of the last page can still be scrolled into sight.
    void setBottomMargin(int pixels) override;

    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;

    // Pages of the open document; 0 when none could be opened.
    int pageCount() const override;
    // 0-based page in the upper part of the view.
    int currentPage() const override;
    // Pixels per point relative to the screen's resolution: 1.0 shows the page at its real size.
    qreal zoom() const override;
    bool fitsWidth() const override;

    void zoomIn() override;
    void zoomOut() override;
    void fitWidth() override;
    // Whether pages after the first are still being measured before they are laid out.
    bool isLayingOut() const override { return m_pending; }
    QWidget* widget() override { return this; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyMargins();
    // The first page's size in pixels when fitted to the width, and the space the others take.
    QSize firstPageSize() const;
    int reservedHeight() const;
    void firstPageRendered(int page, QSize size, const QImage& image, QPdfDocumentRenderOptions options);
    void measureOtherPages();
    void finishLayout();
    // Drops the rendered pages, which a hidden view does not need: pictures of a page take more
    // memory than its document, and they are rendered again when the view is shown.
    void releasePictures();
    void setZoom(qreal factor);
    void showNote(const QString& text);
    void goToPage(int page);
    void updateBar();

    QPdfDocument* m_document;
    QPdfView* m_view;
    QWidget* m_bar;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_page;
    QLabel* m_zoom;
    QLabel* m_note;
    // The view's own renderer: its pictures tell when the first page has been rendered.
    QPdfPageRenderer* m_renderer = nullptr;
    PageMeasurer m_measurer;
    // A short document of several pages asks for its first page itself at its first paint.
    bool m_firstPageWanted = false;
    // The first page is shown alone while the others are measured, which starts once the first
    // page has been rendered and painted, or the view scrolled.
    bool m_pending = false;
    bool m_firstPageRendered = false;
    bool m_measuring = false;
    // Which document m_measurer's report belongs to: one per openDocument.
    int m_generation = 0;
    // Pixels below the last page asked for by setBottomMargin; the space kept for pages not laid out.
    int m_bottomMargin = 0;
    int m_reserved = 0;
    // The first page as last rendered while shown alone, given back to the view when it lays out all
    // pages (which empties its cache of rendered pages) so that the page does not blink.
    QImage m_firstPage;
    QSize m_firstPageSize;
    QPdfDocumentRenderOptions m_firstPageOptions;
};
