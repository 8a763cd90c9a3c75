#pragma once

#include "charts/qt/PdfViewerEngine.h"
#include "charts/qt/engine/RenderWorker.h"
#include "charts/view/PageLayout.h"
#include "charts/view/TileCache.h"
#include "charts/view/ViewerSession.h"

#include <QSet>
#include <QWidget>

class ChartCanvas;
class PageBar;
class QLabel;
class QScrollBar;

// The chart viewer's engine (PdfViewerEngine) of both windows: every page in one scroll, opened at
// the first page fitted to the width, or where the chart was last left in this run. Zoom from 10 %
// to 1600 % (Ctrl+wheel and pinch around the pointer, "+", "-", "0" or Ctrl+0 for the width), drag
// with the left button, wheel (Shift+wheel across), arrows, Page Up/Down, Home/End; R turns the
// pages a quarter turn, N switches night colours for every viewer. A page bar and a one-line note
// for a document that cannot be shown sit at the top.
//
// The document lives on a RenderWorker's thread: this widget never calls Qt PDF itself, so no
// zoom, scroll or resize waits on a render. Each render walks the whole page, so what is missing in
// sight is rendered as one tile per page (TileGeometry::missingTile), the page nearest the
// middle first, at the screen's device pixel ratio, into a TileCache whose budget follows the
// viewport's size. Until a tile comes, what the cache holds of the page at other scales (at worst
// the page's preview) is drawn scaled in its place.
//
// The part of the widget below its container's edge (setBottomMargin) holds nothing: the scroll
// bars end above it, so that the whole of every page can be scrolled into the part that is seen.
class ChartView : public QWidget, public PdfViewerEngine {
    Q_OBJECT
    // For benchmarks, which drive the view by property names.
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom)
    Q_PROPERTY(bool settled READ isSettled)
    Q_PROPERTY(bool sharp READ isSharp)

public:
    ChartView(ViewerSession& session, QWidget* parent = nullptr);
    ~ChartView() override;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    QWidget* widget() override { return this; }
    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;
    void setBottomMargin(int pixels) override;
    int pageCount() const override;
    int currentPage() const override;
    qreal zoom() const override;
    bool fitsWidth() const override;
    void zoomIn() override;
    void zoomOut() override;
    void fitWidth() override;
    void fitPage();
    // Zooms around the middle of the view.
    void setZoom(qreal zoom);
    void rotate() override;
    int rotation() const override { return m_rotation; }
    bool isSettled() const override;
    // What is in sight is rendered at the current scale; previews may still be wanted.
    bool isSharp() const;
    quint64 tilesRendered() const override { return m_tilesRendered; }

signals:
    // A tile of a page (or its preview) came from the renderer; benchmarks time the first page by it.
    void tileRendered(int page);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class ChartCanvas;

    void opened(quint64 document, const OpenedDocument& result);
    void rendered(quint64 document, const TileJob& job, const QImage& image);
    // Places the bar, note, pages and scroll bars, works the zoom out, and scrolls to the anchor.
    void relayout();
    qreal pixelsPerPoint() const;
    void setZoomAround(qreal zoom, QPointF at);
    void goToPage(int page);
    void scrollBy(QPoint pixels);
    void scrollTo(QPointF content);
    // The anchor (page and point at the view's top left) follows a scroll made by the user.
    void scrollMoved();
    void remember();
    void toggleNightMode();
    void refresh();
    void updateBar();
    // After a paint: the tiles still missing, to be rendered in this order.
    void wantTiles(const QList<TileJob>& jobs);

    ViewerSession& m_session;
    PageBar* m_bar;
    QLabel* m_note;
    ChartCanvas* m_canvas;
    QScrollBar* m_vertical;
    QScrollBar* m_horizontal;
    RenderWorker* m_worker;
    TileCache m_cache;
    PageLayout m_layout;
    QString m_path;
    quint64 m_document = 0;
    bool m_opening = false;
    // Every page measured and the outline read.
    bool m_complete = false;
    QSet<int> m_failedPages;
    ChartPlace::Zoom m_zoomMode = ChartPlace::Zoom::FitWidth;
    qreal m_zoom = 1.0;
    int m_rotation = 0;
    int m_anchorPage = 0;
    QPointF m_anchorPoint;
    int m_bottomMargin = 0;
    bool m_settingScroll = false;
    bool m_needsPaint = true;
    QList<TileJob> m_wanted;
    quint64 m_tilesRendered = 0;
};
