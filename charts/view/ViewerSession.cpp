/*
 * Keeps what the viewers of one run share: the two read sources, a pool of two threads that runs
 * reads, each chart's last place by path, and the night-mode flag.
 */
#include "charts/view/ViewerSession.h"

#include <utility>

ViewerSession::ViewerSession(GeoreferenceSource georeference, AirportSource airport, QObject* parent)
    : QObject(parent), m_georeference(std::move(georeference)), m_airport(std::move(airport)) {
    m_reading.setMaxThreadCount(2);
}

void ViewerSession::startReading(std::function<void()> read) {
    m_reading.start(std::move(read));
}

std::optional<ChartPlace> ViewerSession::place(const QString& path) const {
    const auto found = m_places.constFind(path);
    if (found == m_places.constEnd()) {
        return std::nullopt;
    }
    return found.value();
}

void ViewerSession::remember(const QString& path, const ChartPlace& place) {
    // An empty path names no file, so nothing is stored for it.
    if (!path.isEmpty()) {
        m_places.insert(path, place);
    }
}

void ViewerSession::setNightMode(bool on) {
    // Signals only on a change, so setting the current value again emits nothing.
    if (on != m_night) {
        m_night = on;
        emit nightModeChanged(on);
    }
}
