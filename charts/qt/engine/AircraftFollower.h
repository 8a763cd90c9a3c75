#pragma once

#include "charts/AircraftMark.h"
#include "charts/qt/engine/AircraftLayer.h"
#include "charts/qt/engine/ReadingInbox.h"
#include "charts/view/ViewerSession.h"

#include <QObject>
#include <QRegion>
#include <QVariant>

#include <memory>
#include <optional>

class ChartView;
class QAction;
class QPainter;

// The aircraft on a chart view: the chart's georeference, read on the session's reading threads once
// there is an aircraft to place (at the first mark, and then as each chart opens; until then
// nothing of it is loaded or read); the symbol drawn on every georeferenced page in sight, turned
// with the page, or a mark at the edge of the view pointing to it when it is on the chart but out of
// sight; following, which keeps it in the middle half of the view as it moves and ends when the
// user moves the pages. A new position repaints only where the symbol was and where it goes: no
// tile is rendered for it. Runs on the UI thread.
class AircraftFollower : public QObject {
    Q_OBJECT

public:
    // Follows while `follow` is checked, and enables it while a page of the chart is georeferenced.
    // Charts are read through the session's source, on its reading threads.
    AircraftFollower(ChartView& view, QAction& follow, ViewerSession& session);

    // None until a position arrives.
    void setAircraft(const std::optional<AircraftMark>& aircraft);
    // The view has begun to open another chart: its georeference is read if there is an aircraft.
    void chartOpened();
    // Reads the georeference of the chart shown again (a place on the map was saved).
    void readGeoreference();
    // A read of the chart's georeference is under way.
    bool isReading() const { return m_reading; }
    // How page `page` (from 0) is georeferenced, or why not, for its tool tip.
    QString describe(int page) const { return m_layer.describe(page); }

    // Draws the symbols and the mark over the view's pages.
    void paint(QPainter& painter, bool night);
    // What the view's properties show: the symbols' centres and angles, the mark's place.
    QVariantList centres() const;
    QVariantList angles() const;
    QVariant pointer() const;
    // While following with the aircraft in sight, where it is: a zoom keeps it there.
    std::optional<QPointF> zoomCentre() const;

signals:
    // The chart's georeference was read: the pages' notes may say otherwise.
    void georeferenceChanged();

private:
    void georeferenceRead(quint64 chart, std::shared_ptr<const ChartGeoreference> georeference);
    // The aircraft's places as the view shows them now.
    AircraftLayer::View placesInView() const;
    // What drawing the aircraft touches now.
    QRegion reach() const;
    // Repaints where the aircraft was drawn and where it is to be.
    void repaint();
    // Scrolls the followed place into the middle of the view; unless `always`, only when it has
    // left the middle half.
    void keepInSight(bool always);

    ChartView& m_view;
    QAction& m_follow;
    ViewerSession& m_session;
    AircraftLayer m_layer;
    // A mark has been given: from then on each chart's georeference is read as it opens.
    bool m_given = false;
    bool m_reading = false;
    // The chart opened last, counted: a read of one before it is of no use.
    quint64 m_chart = 0;
    // What the last paint's symbols and mark touched, in pixels of the viewport.
    QRegion m_drawn;
    // Last: it goes first.
    ReadingInbox m_reads;
};
