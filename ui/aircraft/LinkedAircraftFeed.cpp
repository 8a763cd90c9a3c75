/*
 * Opens the position link on start() and forwards its changes as aircraftChanged. The first change
 * also starts reading the airports file; when it has loaded, airports() returns the index and
 * airportsChanged is emitted.
 */
#include "ui/aircraft/LinkedAircraftFeed.h"

#include "airport/AirportIndexLoader.h"
#include "sim/qt/SimLink.h"

#include <utility>

LinkedAircraftFeed::LinkedAircraftFeed(QString airportsFile, QObject* parent)
    : AircraftFeed(parent), m_airportsFile(std::move(airportsFile)) {}

LinkedAircraftFeed::~LinkedAircraftFeed() = default;

void LinkedAircraftFeed::start(const SimLinkSettings& settings) {
    if (m_link) {
        return;
    }
    m_link = std::make_unique<SimLink>(settings);
    connect(m_link.get(), &SimLink::aircraftChanged, this, [this](const AircraftState& state, bool stale) {
        // m_loader is set on the first position, so the file is read only once.
        if (!m_loader) {
            m_loader = new AirportIndexLoader(this);
            connect(m_loader, &AirportIndexLoader::loaded, this, [this](const AirportIndexLoader::Index& index) {
                m_airports = index;
                emit airportsChanged();
            });
            m_loader->load(m_airportsFile);
        }
        emit aircraftChanged(state, stale);
    });
}

std::optional<AircraftState> LinkedAircraftFeed::state() const {
    return m_link ? m_link->state() : std::nullopt;
}

bool LinkedAircraftFeed::isStale() const {
    // Before start() there is no link, which counts as stale.
    return !m_link || m_link->isStale();
}

std::uint64_t LinkedAircraftFeed::ignoredCount() const {
    return m_link ? m_link->tracker().ignoredTotal() : 0;
}
