/*
 * Wires a window to the feed: the AircraftItem goes into the viewer's page bar, a window-wide
 * shortcut action opens its nearest list, and each aircraftChanged, as well as each Show of the
 * window, runs moved(). moved() calls the optional before callback, then passes the state to the
 * item and to the viewer's mark, but only while there is a position and the window is visible.
 */
#include "ui/aircraft/FollowedAircraft.h"

#include "charts/PdfViewer.h"
#include "ui/aircraft/AircraftFeed.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

#include <utility>

FollowedAircraft::FollowedAircraft(AircraftFeed& feed, QWidget& window, PdfViewer& viewer,
                                   AircraftItem::AddAirport addAirport, std::function<void()> before)
    : QObject(&window), m_feed(feed), m_window(window), m_viewer(viewer), m_before(std::move(before)),
      m_item(new AircraftItem(feed, std::move(addAirport))) {
    m_viewer.setBarItem(m_item);
    auto* nearest = new QAction(&window);
    nearest->setShortcut(AircraftItem::NearestKey);
    connect(nearest, &QAction::triggered, m_item, &AircraftItem::openNearest);
    window.addAction(nearest);
    connect(&feed, &AircraftFeed::aircraftChanged, this, &FollowedAircraft::moved);
    // Catching Show lets a window that was hidden through several updates catch up with the newest
    // state.
    window.installEventFilter(this);
}

bool FollowedAircraft::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_window && event->type() == QEvent::Show) {
        moved();
    }
    return QObject::eventFilter(watched, event);
}

void FollowedAircraft::moved() {
    const std::optional<AircraftState> state = m_feed.state();
    if (!state || !m_window.isVisible()) {
        return;
    }
    if (m_before) {
        m_before();
    }
    m_item->showNewestState();
    // The mark points along the heading, or along the track without one, and is dimmed when stale.
    m_viewer.setAircraft(chartMark(*state, m_feed.isStale()));
}
