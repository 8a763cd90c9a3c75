#pragma once

#include "charts/qt/engine/RenderWorker.h"
#include "charts/view/Camera.h"
#include "charts/view/TileCache.h"
#include "charts/view/ViewerSession.h"

#include <QAbstractScrollArea>
#include <QSet>
#include <QVariant>

class AircraftFollower;
struct PlaceMarks;
class QAction;

// The pages of a chart in one scroll, and what the user does to them: the painter and the input
// of the chart viewer (ChartViewer holds it with its page bar and actions). Zoom from 10 % to
// 1600 % (Ctrl+wheel and pinch around the pointer), drag with the left button, wheel (Shift+wheel
// across); the scroll area's own keys scroll. Opened at the first page fitted to the width, or where
// the chart was last left in this run.
//
// Words: a tile is a rectangle of a page rendered at one scale, rotation and colouring (TileKey);
// a preview is a whole page rendered small, drawn scaled until its sharp tiles come; in sight means
// visible in the viewport; turned means rotated clockwise by quarter turns; sharp means rendered at
// the current scale; a rest is the debounce delay after which previews and measuring may run
// (RenderQueue::RestDelay).
//
// What is in sight is the Camera's. Each change of it (and of the colours, or of the view being
// shown) asks the TileQuery once what is missing and tells the RenderWorker, whose thread alone
// calls Qt PDF, so no zoom, scroll or resize waits on a render; the cache keeps what is in sight.
// A paint draws what the TileCache holds (PagePainter) and the aircraft over it, and asks for
// nothing.
//
// For tests and benchmarks, which never see this class, the view's state is read through its
// properties and driven through its slots by name (QObject::property, QMetaObject::invokeMethod).
class ChartView : public QAbstractScrollArea {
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
    // is rendered sharp; no tile is wanted.
    Q_PROPERTY(bool settled READ isSettled)
    // Everything visible is rendered sharp; previews may still be wanted.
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
    // While placing on the map, the runway ends shown where the fit puts them: a map each, "ident"
    // (QString) and "centre" (QPointF, pixels of the viewport).
    Q_PROPERTY(QVariantList placedRunwayEnds READ placedRunwayEnds)

public:
    // `session` is shared with the run's other viewers and outlives this one. While `placeOnMap`
    // is checked, a left click on a page is a point to place (pageClicked), not the start of a drag.
    ChartView(ViewerSession& session, const QAction& placeOnMap, QWidget* parent = nullptr);
    ~ChartView() override;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;

    // Shows the file in place of any earlier document; an empty path gives an empty view.
    void open(const QString& path);
    // What is drawn over the pages; null draws nothing.
    void setAircraft(AircraftFollower* aircraft) { m_aircraft = aircraft; }
    // What placing on the map shows over the pages; null shows nothing.
    void setPlaceMarks(const PlaceMarks* marks) { m_placeMarks = marks; }

    const Camera& camera() const { return m_camera; }
    const QString& path() const { return m_path; }
    int pageCount() const { return m_camera.pageCount(); }
    int currentPage() const { return m_camera.currentPage(); }
    qreal zoom() const { return m_camera.zoom(); }
    bool fitsWidth() const { return m_camera.zoomMode() == ChartPlace::Zoom::FitWidth; }
    int rotation() const { return m_camera.rotation(); }
    bool isSettled() const;
    bool isSharp() const;
    quint64 tilesRendered() const { return m_tilesRendered; }
    QVariantList aircraftCentres() const;
    QVariantList aircraftAngles() const;
    QVariant aircraftPointer() const;
    QVariantList placedRunwayEnds() const;

    // Scrolls by the program's choice (following the aircraft): the user's place moves with it.
    void scrollBy(QPoint pixels);

public slots:
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitPage();
    // A quarter turn clockwise.
    void rotate();
    // Zooms around the middle of the view.
    void setZoom(qreal zoom);
    void goToPage(int page);
    void goToStart();
    void goToEnd();

signals:
    // A tile of a page (or its preview) came from the renderer; benchmarks time the first page by it.
    void tileRendered(int page);
    // The document asked for is open: its pages (none when it cannot be shown, then `note` says
    // why), and its outline once every page is measured.
    void opened(int pages, const QString& note);
    void outlineRead(const QList<OutlineEntry>& outline);
    // What is in sight changed: the page, the zoom, the turn or the scroll.
    void cameraChanged();
    // The user moved the pages: a drag, the wheel, a scroll bar or its keys.
    void movedByUser();
    // While placing on the map: page `page` (from 0) was clicked at `point` (unturned points).
    void pageClicked(int page, QPointF point);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void documentOpened(quint64 document, const OpenedDocument& result);
    void rendered(quint64 document, const TileJob& job, const QImage& image);
    void zoomAround(qreal zoom, QPointF at);
    // What is in sight changed: the scroll bars follow the camera, the tiles missing are asked for,
    // and, when the user moved it, the place is remembered.
    void changed(bool byUser);
    // Asks the worker for what the camera has in sight, once per change.
    void askForTiles();
    void want(const QList<TileJob>& jobs);
    // The area the camera lays the pages out in: the viewport with no bar across.
    QSize area() const;

    ViewerSession& m_session;
    const QAction& m_placeOnMap;
    RenderWorker* m_worker;
    AircraftFollower* m_aircraft = nullptr;
    const PlaceMarks* m_placeMarks = nullptr;
    Camera m_camera;
    TileCache m_cache;
    QString m_path;
    quint64 m_document = 0;
    // Opened and not yet told its pages.
    bool m_opening = false;
    // Every page measured and the outline read.
    bool m_complete = false;
    QSet<int> m_failedPages;
    // The scroll bars are being set to the camera's scroll: what they report is not the user's.
    bool m_settingBars = false;
    bool m_dragging = false;
    QPoint m_dragFrom;
    QList<TileJob> m_wanted;
    quint64 m_tilesRendered = 0;
};
