#pragma once

#include "charts/PdfViewer.h"

#include <QWidget>

class QLabel;
class QPdfDocument;
class QPdfView;
class QToolButton;

// The chart viewer of both windows, on QPdfView: every page in one scroll, fitted to the width,
// zoom with Ctrl+wheel, "+", "-" and "0" (back to the width). A page bar (page n of m, zoom) and a
// one-line note for a document that cannot be shown sit above the pages. The widget keeps the
// rectangle its window gives it; runs on the UI thread only.
class QtPdfViewer : public QWidget, public PdfViewer {
    Q_OBJECT

public:
    explicit QtPdfViewer(QWidget* parent = nullptr);
    ~QtPdfViewer() override;
    QtPdfViewer(const QtPdfViewer&) = delete;
    QtPdfViewer& operator=(const QtPdfViewer&) = delete;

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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setZoom(qreal factor);
    void showNote(const QString& text);
    void goToPage(int page);
    void updateBar();

    QString m_path;
    QPdfDocument* m_document;
    QPdfView* m_view;
    QWidget* m_bar;
    QToolButton* m_previous;
    QToolButton* m_next;
    QLabel* m_page;
    QLabel* m_zoom;
    QLabel* m_note;
};
