#pragma once

#include "sim/AircraftTracker.h"
#include "sim/SimDefaults.h"
#include "sim/SimMode.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

class XgpsListener;
class XPlaneClient;

// What a link is made from: the --sim choice, and what tests replace.
struct SimLinkSettings {
    SimMode mode;
    // where X-Plane's beacon is heard; a group that is not multicast is not joined (tests send to
    // the port by unicast)
    QHostAddress beaconGroup{QString::fromLatin1(SimDefaults::BeaconGroup)};
    quint16 beaconPort = SimDefaults::BeaconPort;
    // without an answer from X-Plane for this long, subscribe again
    std::chrono::milliseconds silence = SimDefaults::Silence;
    // without a position for this long, the state is stale
    std::chrono::milliseconds staleAfter = SimDefaults::StaleAfter;
    // the time each datagram arrives and each silence is measured at (tests move a clock of their own)
    AircraftTracker::Now now = AircraftTracker::Clock::now;
    // where a source that cannot start says so, one line each; empty: standard error
    std::function<void(const QString&)> note;
};

// The position link: builds the sources the mode names, merges them into one aircraft state
// (AircraftTracker's rule: the first source holds it until it falls silent) and reports it.
// However many datagrams arrive, aircraftChanged comes once for each batch of them that moved the
// state (a source reads what waits in batches of Datagrams::MaxPerBatch), with the newest state,
// straight from the source's handler. Lives on the UI thread; a source whose port cannot be had is
// left out, with a note, and the others run.
class SimLink : public QObject {
    Q_OBJECT

public:
    explicit SimLink(SimLinkSettings settings, QObject* parent = nullptr);
    // Ends X-Plane's subscriptions.
    ~SimLink() override;

    // Nothing until a first position has arrived.
    const std::optional<AircraftState>& state() const { return m_tracker.state(); }
    bool isStale() const { return m_tracker.isStale(m_settings.now()); }
    // The datagrams and updates ignored, by reason and in all (for the aircraft item's tool tip).
    const AircraftTracker& tracker() const { return m_tracker; }

    // The ports bound, 0 for a source that is not running (tests bind port 0 and ask).
    quint16 xgpsPort() const;
    quint16 beaconPort() const;

signals:
    // The newest state; stale says it is older than the stale time (sent once more when it turns stale).
    void aircraftChanged(const AircraftState& state, bool stale);

private:
    void report();
    void armStaleCheck();

    SimLinkSettings m_settings;
    AircraftTracker m_tracker;
    std::unique_ptr<XgpsListener> m_xgps;
    std::unique_ptr<XPlaneClient> m_xplane;
    QTimer m_staleCheck;
};
