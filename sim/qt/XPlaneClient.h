#pragma once

#include "sim/AircraftTracker.h"
#include "sim/XPlaneFrame.h"
#include "sim/XPlanePeer.h"

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <functional>
#include <optional>

// The X-Plane client: subscribes to the position datarefs (RREF) of one X-Plane, the one the user
// named or else the master that announced itself first by its beacon (XPlanePeer's rules), and
// feeds the tracker with its answers. It sends nothing but those subscriptions, and only to that
// X-Plane; answers from any other address or port are ignored and counted, and so are beacons it
// does not follow. It subscribes again after a silence, and ends the subscriptions (frequency 0)
// when it is destroyed. Runs on the thread that made it (the UI thread).
class XPlaneClient : public QObject {
    Q_OBJECT

public:
    // Feeds tracker, which must outlive the client, and calls changed after each batch of answers
    // that moved the state; now() is the time. silence: how long without an answer before
    // subscribing again.
    XPlaneClient(AircraftTracker& tracker, std::function<void()> changed, AircraftTracker::Now now,
                 std::chrono::milliseconds silence, QObject* parent = nullptr);
    ~XPlaneClient() override;

    // Listens for beacons on port (0: any free port), joining group when it is a multicast address;
    // false, with the cause in words a user can act on, when it cannot.
    bool listenForBeacon(const QHostAddress& group, quint16 port, QString& cause);
    // Subscribes to the X-Plane at host (a name or an address) and port, and to no other.
    void useHost(const QString& host, quint16 port);

    // The beacon port bound, 0 when not listening.
    quint16 beaconPort() const { return m_beacon.localPort(); }

signals:
    // A host name that could not be resolved, as a line for people.
    void note(const QString& text);

private:
    void readBeacons();
    void readAnswers();
    // The peer was chosen: ends the subscriptions of the one before, and subscribes to the new one.
    void follow(const std::optional<XPlaneEndpoint>& before);
    // Sends the subscriptions, at frequency (0 ends them), to the X-Plane at endpoint.
    void ask(const XPlaneEndpoint& endpoint, int frequency);
    // Subscribes again when the peer has been silent.
    void checkSilence();

    AircraftTracker& m_tracker;
    std::function<void()> m_changed;
    AircraftTracker::Now m_now;
    XPlanePeer m_peer;
    QUdpSocket m_beacon;
    QUdpSocket m_socket;
    QTimer m_watch;
    XPlaneFrame m_frame;
};
