/*
 * Passes the windows' queries on to one position link and loads the airports once. Until follow()
 * is called the feed has no state, counts as stale and reports zero ignored positions. The first
 * aircraftChanged from the link starts the loader, and the loader's loaded signal stores the index
 * and emits airportsChanged.
 */
#include "main/LinkedAircraftFeed.h"

#include "airport/AirportIndexLoader.h"
#include "sim/qt/SimLink.h"

#include <utility>

LinkedAircraftFeed::LinkedAircraftFeed(AirportIndexLoader& airports, QString airportsFile, QObject* parent)
    : AircraftFeed(parent), m_loader(airports), m_airportsFile(std::move(airportsFile)) {
    connect(&m_loader, &AirportIndexLoader::loaded, this, [this](const AirportIndexLoader::Index& index) {
        m_airports = index;
        emit airportsChanged();
    });
}

void LinkedAircraftFeed::follow(const SimLink& link) {
    if (m_link) {
        return;
    }
    m_link = &link;
    connect(m_link, &SimLink::aircraftChanged, this, [this] {
        // m_loading is never cleared, so only the first change starts a load of the airports file;
        // later changes only emit aircraftChanged again.
        if (!m_loading) {
            m_loading = true;
            m_loader.load(m_airportsFile);
        }
        emit aircraftChanged();
    });
}

std::optional<AircraftState> LinkedAircraftFeed::state() const {
    return m_link ? m_link->state() : std::nullopt;
}

bool LinkedAircraftFeed::isStale() const {
    return !m_link || m_link->isStale();
}

std::uint64_t LinkedAircraftFeed::ignoredCount() const {
    return m_link ? m_link->tracker().ignoredTotal() : 0;
}
