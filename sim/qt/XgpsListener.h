#pragma once

#include "sim/AircraftTracker.h"

#include <QObject>
#include <QUdpSocket>

#include <functional>
#include <optional>
#include <string>

// The XGPS/XATT listener: reads the "network GPS" text lines that X-Plane, FlightGear (with the
// project's protocol file) and bridges send to a UDP port, on any IPv4 address, sharing the port
// with other programs that listen to it too. Runs on the thread that made it (the UI thread).
class XgpsListener : public QObject {
    Q_OBJECT

public:
    // Feeds tracker and calls changed after each batch of datagrams that moved the state; both must
    // outlive the listener.
    XgpsListener(AircraftTracker& tracker, std::function<void()> changed, QObject* parent = nullptr);

    // Binds port (0: any free port); false, with the reason in error, when that fails.
    bool listen(quint16 port, QString& error);
    // The port bound, 0 before listen() succeeds.
    quint16 port() const { return m_socket.localPort(); }

private:
    void readPending();
    // The source of a line from sender that names itself name.
    const FeedSource& sourceOf(const QHostAddress& sender, const std::string& name);

    AircraftTracker& m_tracker;
    std::function<void()> m_changed;
    QUdpSocket m_socket;
    // The source of the last line read, made again only when another sender or name comes.
    std::optional<FeedSource> m_source;
    QHostAddress m_sourceSender;
    std::string m_sourceName;
};
