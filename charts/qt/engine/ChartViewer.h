#pragma once

#include "charts/PdfViewer.h"

#include <QWidget>

class AircraftFollower;
class ChartView;
class PageBar;
class PlaceOnMap;
class QAction;
class QLabel;
class ViewerSession;

// The chart viewer of both windows, as the plugin makes it: the page bar, a one-line note for a
// document that cannot be shown and the line that guides placing on the map, one above the other
// over the ChartView. Assistive tools see only the viewport and scroll bars of a scroll area, so the
// bar is not inside it.
//
// It owns the viewer's actions, each with its key, shown with it in the tool tip of the page bar's
// button: "+", "-", "0" or Ctrl+0 for the width, Home and End, R turns the pages a quarter turn, N
// switches night colours for every viewer, F follows the aircraft. Their shortcuts work wherever
// the focus is in the viewer; the view's scroll area keeps its own keys (arrows, Page Up and Down).
// "Place on map" makes clicks on a page points whose positions the user gives (PlaceOnMap); each
// save reads the georeference again. The aircraft is the AircraftFollower's.
class ChartViewer : public QWidget, public PdfViewer {
    Q_OBJECT

public:
    // `session` is shared with the run's other viewers and outlives this one.
    ChartViewer(ViewerSession& session, QWidget* parent = nullptr);

    QWidget* widget() override { return this; }
    void setViewerVisible(bool visible) override { setVisible(visible); }
    void openDocument(const QString& path) override;
    void setNavigationBarVisible(bool visible) override;
    void setAircraft(const std::optional<AircraftMark>& aircraft) override;
    void setBarItem(QWidget* item) override;

private:
    // The viewer's actions, as the page bar shows them, with their keys.
    void makeActions();
    // The user chose a page: following ends.
    void goToPage(int page);
    void updateBar();

    ViewerSession& m_session;
    QAction* m_previousPage = nullptr;
    QAction* m_nextPage = nullptr;
    QAction* m_nightMode = nullptr;
    QAction* m_follow = nullptr;
    QAction* m_placeOnMap = nullptr;
    PageBar* m_bar = nullptr;
    QLabel* m_note;
    QLabel* m_placeStatus;
    ChartView* m_view;
    AircraftFollower* m_aircraft;
    PlaceOnMap* m_place;
};
