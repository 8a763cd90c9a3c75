#pragma once

#include "airport/nearby/AirportIndex.h"
#include "charts/AircraftMark.h"
#include "sim/AircraftState.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// Where the windows learn where the aircraft is: the newest state of the position link and the
// index of the data file's airports. main() makes the real one over the link; widget tests make
// fakes that send positions. Lives on the UI thread.
class AircraftFeed : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Nothing until a first position has arrived; afterwards the last one, stale or not.
    virtual std::optional<AircraftState> state() const = 0;
    virtual bool isStale() const = 0;
    // Datagrams and updates ignored since the start, whatever the reason.
    virtual std::uint64_t ignoredCount() const = 0;
    // The airports of the data file in use; null until read (or when the file cannot be read).
    virtual std::shared_ptr<const AirportIndex> airports() const = 0;

signals:
    // state() is newer, or isStale() has turned true: the one place both are read.
    void aircraftChanged();
    // airports() has become available.
    void airportsChanged();
};

// The aircraft as the chart viewers draw it: pointing along its true heading, or its track when no
// heading has arrived.
inline AircraftMark chartMark(const AircraftState& state, bool stale) {
    return {state.latitude, state.longitude, state.headingDeg ? state.headingDeg : state.trackDeg, stale};
}
