#pragma once

#include "charts/PdfViewer.h"
#include "charts/qt/engine/AircraftLayer.h"
#include "charts/qt/engine/RenderWorker.h"
#include "charts/view/PageLayout.h"
#include "charts/view/TileCache.h"
#include "charts/view/ViewerSession.h"

#include <QAbstractScrollArea>
#include <QRegion>
#include <QSet>
#include <QVariant>

class GeoreferenceReader;
class PageBar;
class PlaceOnMap;
class QLabel;

// The chart viewer of both windows, as the plugin makes it: every page in one scroll, opened at
// the first page fitted to the width, or where the chart was last left in this run. Zoom from 10 %
// to 1600 % (Ctrl+wheel and pinch around the pointer, "+", "-", "0" or Ctrl+0 for the width), drag
// with the left button, wheel (Shift+wheel across), arrows, Page Up/Down, Home/End; R turns the
// pages a quarter turn, N switches night colours for every viewer, F follows the aircraft. Each key is a QAction of the
// view, shown with its key in the tool tip of the page bar's button. The page bar and a one-line
// note for a document that cannot be shown sit above the view, in the widget the windows place.
//
// Words: a tile is a rectangle of a page rendered at one scale, rotation and colouring (TileKey);
// a preview is a whole page rendered small, drawn scaled until its sharp tiles come; in sight means
// visible in the viewport; turned means rotated clockwise by quarter turns; sharp means rendered at
// the current scale; a rest is the debounce delay after which previews and measuring may run
// (TileScheduler::RestDelay); a place of the aircraft is where a page's georeference puts it (one
// per viewport that holds it), its symbol drawn over the tiles there.
//
// The aircraft is drawn on every georeferenced page in sight, turned with the page; when it is on
// the chart but out of sight, a mark at the edge of the view points to it. Following keeps it in
// the middle half of the view as it moves, and ends when the user drags or scrolls. A new position
// repaints only where the symbol was and where it goes: no tile is rendered for it. The chart's
// georeference is read on a GeoreferenceReader's thread once there is an aircraft to place: at the
// first mark, and then as each document opens (until then nothing of it is loaded or read); the
// page label's tool tip says how the current page is georeferenced, or why not. "Place on map"
// makes clicks on a page points whose positions the user gives (PlaceOnMap); each save reads the
// georeference again.
//
// The document lives on a RenderWorker's thread: this widget never calls Qt PDF itself, so no
// zoom, scroll or resize waits on a render. Each paint draws what the TileCache holds
// (PagePainter); what is missing is decided by the TileScheduler, the page nearest the middle
// first, at the screen's device pixel ratio, into a cache whose budget follows the viewport's size.
//
// For tests and benchmarks, which never see this class, the view's state is read through its
// properties and driven through its slots by name (QObject::property, QMetaObject::invokeMethod).
class ChartView : public QAbstractScrollArea, public PdfViewer {
    Q_OBJECT
    // Pixels per point relative to the screen's resolution: 1.0 shows the page at its real size.
    Q_PROPERTY(qreal zoom READ zoom WRITE setZoom)
    Q_PROPERTY(bool fitsWidth READ fitsWidth)
    // Pages of the open document; 0 when none could be opened.
    Q_PROPERTY(int pageCount READ pageCount)
    // 0-based page in the upper part of the view.
    Q_PROPERTY(int currentPage READ currentPage)
    // 0, 90, 180 or 270 degrees clockwise.
    Q_PROPERTY(int rotation READ rotation)
    // The document is measured, no read of its georeference is under way, and everything visible
    // is drawn sharp; no tile is wanted.
    Q_PROPERTY(bool settled READ isSettled)
    // Everything visible is drawn sharp; previews may still be wanted.
    Q_PROPERTY(bool sharp READ isSharp)
    // Tiles (previews included) rendered since the view was made.
    Q_PROPERTY(quint64 tilesRendered READ tilesRendered)
    // The centres of the aircraft's symbols in sight (QPointF, pixels of the viewport), page order.
    Q_PROPERTY(QVariantList aircraftCentres READ aircraftCentres)
    // Which way each of those symbols points (double, degrees clockwise from the screen's up), in
    // the same order; invalid for one drawn without a direction.
    Q_PROPERTY(QVariantList aircraftAngles READ aircraftAngles)
    // Where the mark pointing to the aircraft out of sight is (QPointF, pixels of the viewport);
    // invalid when there is none.
    Q_PROPERTY(QVariant aircraftPointer READ aircraftPointer)

public:
    // `session` is shared with the run's other viewers and outlives this one. The view is made
    // inside widget(), a child of `parent` that owns it.
    ChartView(ViewerSession& session, QWidget* parent = nullptr);
    ~ChartView() override;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    QWidget* widget() override { return m_frame; }
    void setViewerVisible(bool visible) override { m_frame->setVisible(visible); }
    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;
    void setAircraft(const std::optional<AircraftMark>& aircraft) override;
    void setBarItem(QWidget* item) override;

    int pageCount() const { return m_layout.count(); }
    int currentPage() const;
    qreal zoom() const;
    bool fitsWidth() const { return m_zoomMode == ChartPlace::Zoom::FitWidth; }
    int rotation() const { return m_rotation; }
    bool isSettled() const;
    bool isSharp() const;
    quint64 tilesRendered() const { return m_tilesRendered; }
    QVariantList aircraftCentres() const;
    QVariantList aircraftAngles() const;
    QVariant aircraftPointer() const;

public slots:
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // A quarter turn clockwise.
    void rotate();
    // Zooms around the middle of the view.
    void setZoom(qreal zoom);

signals:
    // A tile of a page (or its preview) came from the renderer; benchmarks time the first page by it.
    void tileRendered(int page);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void makeActions();
    void opened(quint64 document, const OpenedDocument& result);
    void rendered(quint64 document, const TileJob& job, const QImage& image);
    // Lays the pages out at the zoom, sets the scroll ranges and scrolls to the anchor.
    void relayout();
    qreal pixelsPerPoint() const;
    void setZoomAround(qreal zoom, QPointF at);
    void goToPage(int page);
    // The top of the page, anchored.
    void anchorAtTopOf(int page);
    void scrollBy(QPoint pixels);
    void remember();
    void updateBar();
    void wantTiles(const QList<TileJob>& jobs);
    // Tells the worker what is wanted, unless it knows already.
    void askForTiles(const QList<TileJob>& jobs);
    // What is in sight, in the layout's pixels.
    QRect sight() const;
    // What the view wants rendered for what is in sight now.
    QList<TileJob> tilesInSight();
    // Asks for the georeference of the document shown, if any.
    void readGeoreference();
    void georeferenceRead(quint64 document, std::shared_ptr<const ChartGeoreference> georeference);
    // The aircraft's places as this view shows them now.
    AircraftLayer::View aircraftView() const;
    // What drawing the aircraft touches, at the places and scroll of now.
    QRegion aircraftReach() const;
    // Scrolls the followed place into the middle of the view; unless `always`, only when it has
    // left the middle half.
    void keepInSight(bool always);
    // The user moved the pages: following ends.
    void moved();

    ViewerSession& m_session;
    QAction* m_nightMode = nullptr;
    QAction* m_previousPage = nullptr;
    QAction* m_nextPage = nullptr;
    QAction* m_follow = nullptr;
    QAction* m_placeOnMap = nullptr;
    PlaceOnMap* m_place = nullptr;
    // What the windows place: the page bar, the note and this view, one above the other. Assistive
    // tools see only the viewport and scroll bars of a scroll area, so the bar is not inside it.
    QWidget* m_frame;
    PageBar* m_bar = nullptr;
    QLabel* m_note;
    RenderWorker* m_worker;
    GeoreferenceReader* m_georeference;
    // A mark has been given: from then on each document's georeference is read as it opens.
    bool m_aircraftGiven = false;
    // A read of the document's georeference has been asked for and has not come back.
    bool m_georeferencePending = false;
    AircraftLayer m_aircraft;
    // What the last paint's aircraft symbols and mark touched, in pixels of the viewport.
    QRegion m_aircraftDrawn;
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
    // The page, and the point of it in points, at the view's top left: kept through a relayout.
    int m_anchorPage = 0;
    QPointF m_anchorPoint;
    // The view scrolls itself: the anchor stays.
    bool m_placing = false;
    bool m_needsPaint = true;
    bool m_dragging = false;
    QPoint m_dragFrom;
    QList<TileJob> m_wanted;
    quint64 m_tilesRendered = 0;
};
