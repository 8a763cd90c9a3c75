#pragma once

#include "sim/AircraftTracker.h"

#include <QObject>
#include <QUdpSocket>

#include <functional>
#include <optional>
#include <string>

// The XGPS/XATT listener: reads the "network GPS" text lines that X-Plane, FlightGear (with the
// project's protocol files) and bridges send to a UDP port, on any IPv4 address. The port is this
// program's alone: a datagram sent to one address reaches only one of the sockets that share a
// port, so sharing it would leave one of the programs without positions, and which one by chance.
// Runs on the thread that made it (the UI thread).
class XgpsListener : public QObject {
    Q_OBJECT

public:
    // Feeds tracker, stamping each line with now(), and calls changed after each batch of
    // datagrams that moved the state; tracker must outlive the listener.
    XgpsListener(AircraftTracker& tracker, std::function<void()> changed, AircraftTracker::Now now,
                 QObject* parent = nullptr);

    // Binds port (0: any free port); false, with the cause in words a user can act on, when that
    // fails.
    bool listen(quint16 port, QString& cause);
    // The port bound, 0 before listen() succeeds.
    quint16 port() const { return m_socket.localPort(); }

private:
    void readPending();
    // The source of a line from sender that names itself name.
    const FeedSource& sourceOf(const QHostAddress& sender, const std::string& name);

    AircraftTracker& m_tracker;
    std::function<void()> m_changed;
    AircraftTracker::Now m_now;
    QUdpSocket m_socket;
    // The source of the last line read, made again only when another sender or name comes.
    std::optional<FeedSource> m_source;
    QHostAddress m_sourceSender;
    std::string m_sourceName;
};
