#pragma once

#include "sim/AircraftTracker.h"
#include "sim/XPlaneDatarefs.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <chrono>
#include <functional>

// The X-Plane client: subscribes to the position datarefs (RREF) of one X-Plane, the one that
// announced itself by its beacon or the one the user named, and feeds the tracker with its
// replies. It sends nothing but those subscriptions, and only to that X-Plane; replies from any
// other address are dropped. It subscribes again after a silence, and ends the subscriptions
// (frequency 0) when it is destroyed. Runs on the thread that made it (the UI thread).
class XPlaneClient : public QObject {
    Q_OBJECT

public:
    // How often X-Plane is asked to send each value, per second.
    static constexpr int Frequency = 10;

    // Feeds tracker and calls changed after each batch of replies that moved the state; both must
    // outlive the client. silence: how long without a reply before subscribing again.
    XPlaneClient(AircraftTracker& tracker, std::function<void()> changed, std::chrono::milliseconds silence,
                 QObject* parent = nullptr);
    ~XPlaneClient() override;

    // Listens for beacons on port (0: any free port), joining group when it is a multicast
    // address; false, with the reason in error, when the port cannot be bound.
    bool listenForBeacon(const QHostAddress& group, quint16 port, QString& error);
    // Subscribes to the X-Plane at host (a name or an address) and port, and to no other.
    void useHost(const QString& host, quint16 port);

    // The beacon port bound, 0 when not listening.
    quint16 beaconPort() const { return m_beacon.localPort(); }
    // The X-Plane subscribed to, null before one is known.
    QHostAddress peer() const { return m_peer; }

signals:
    // A host name that could not be resolved, as a line for people.
    void note(const QString& text);

private:
    void readBeacons();
    void readReplies();
    void choosePeer(const QHostAddress& address, quint16 port, const QString& name);
    void subscribe(int frequency);
    void checkSilence();
    // True when the peer has not replied for the silence, though asked long enough ago.
    bool peerSilent() const;

    AircraftTracker& m_tracker;
    std::function<void()> m_changed;
    std::chrono::milliseconds m_silence;
    QUdpSocket m_beacon;
    QUdpSocket m_socket;
    QHostAddress m_peer;
    quint16 m_peerPort = 0;
    FeedSource m_source;
    // Since the peer was chosen, it was last asked, and it last replied; invalid before the first.
    QElapsedTimer m_sinceChosen;
    QElapsedTimer m_sinceAsked;
    QElapsedTimer m_sinceReply;
    QTimer m_watch;
    XPlaneFrame m_frame;
};
