#pragma once

#include "ui/aircraft/AircraftFeed.h"

#include <chrono>

// A feed whose positions, staleness and airports the test sets; each position is sent at once.
class FakeAircraftFeed : public AircraftFeed {
public:
    std::optional<AircraftState> state() const override { return m_state; }
    bool isStale() const override { return m_stale; }
    std::uint64_t ignoredCount() const override { return ignored; }
    std::shared_ptr<const AirportIndex> airports() const override { return m_airports; }

    // Sends a position from source, fresh or stale.
    void sendPosition(double latitude, double longitude, bool stale = false,
                      const std::string& source = "FlightGear (XGPS from 127.0.0.1)") {
        AircraftState state;
        state.latitude = latitude;
        state.longitude = longitude;
        state.source = source;
        send(state, stale);
    }
    // Sends the state as it stands, stamped now.
    void send(AircraftState state, bool stale = false) {
        state.time = std::chrono::steady_clock::now();
        m_state = state;
        m_stale = stale;
        emit aircraftChanged();
    }
    // Reads airports.txt at path as the airports; false when it cannot be read.
    bool readAirports(const QString& path) {
        std::optional<AirportIndex> index = AirportIndex::readFile(path.toStdString());
        if (!index) {
            return false;
        }
        m_airports = std::make_shared<const AirportIndex>(std::move(*index));
        emit airportsChanged();
        return true;
    }

    std::uint64_t ignored = 0;

private:
    std::optional<AircraftState> m_state;
    bool m_stale = false;
    std::shared_ptr<const AirportIndex> m_airports;
};
