#pragma once

#include "ui/aircraft/AircraftItem.h"

#include <QObject>

#include <functional>

class AircraftFeed;
class PdfViewer;
class QWidget;
struct AircraftState;

// How a window follows the aircraft: the item in its viewer's page bar, NearestKey anywhere in the
// window, and the viewer's mark. Each state of the feed reaches them while the window shows, and
// the newest when it shows again: a hidden window does nothing for positions. A child of the
// window; the feed outlives it.
class FollowedAircraft : public QObject {
    Q_OBJECT

public:
    // before: what the window does first for each state it follows; may be empty.
    FollowedAircraft(AircraftFeed& feed, QWidget& window, PdfViewer& viewer, AircraftItem::AddAirport addAirport,
                     std::function<void()> before = {});

    AircraftItem& item() const { return *m_item; }

protected:
    // The window shown: it catches up with the newest state.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moved();

    AircraftFeed& m_feed;
    QWidget& m_window;
    PdfViewer& m_viewer;
    std::function<void()> m_before;
    AircraftItem* m_item;
};
