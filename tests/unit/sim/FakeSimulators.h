#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QUdpSocket>

#include <utility>

// A fake X-Plane on a loopback address (127.0.0.1 unless told): reads RREF subscriptions as X-Plane
// does (413 bytes each), answers them with replies in its byte layout, and announces itself with a
// BECN beacon sent by unicast to a port on 127.0.0.1.
class FakeXPlane : public QObject {
    Q_OBJECT

public:
    struct Request {
        qint32 frequency;
        qint32 index;
        QByteArray path;
    };

    explicit FakeXPlane(const QHostAddress& address = QHostAddress::LocalHost);
    quint16 port() const { return m_socket.localPort(); }
    // Every subscription received, in order, including those still waiting in the socket; a
    // datagram of another layout fails the test.
    const QList<Request>& requests();
    // Where the subscriptions came from.
    quint16 subscriberPort() const { return m_subscriberPort; }
    // A beacon of an X-Plane whose machine has role (1 master, 2 external visual, 3 instructor
    // station), to toPort on 127.0.0.1.
    void sendBeacon(quint16 toPort, quint32 role = 1);
    // One RREF reply with these (index, value) pairs, to the subscriber, or to toPort on 127.0.0.1.
    void reply(const QList<std::pair<qint32, float>>& pairs, quint16 toPort = 0);

private:
    void read();

    QUdpSocket m_socket;
    QList<Request> m_requests;
    quint16 m_subscriberPort = 0;
};

// The line FlightGear writes for a generic output protocol file: each chunk's property times its
// factor, printed with its format, the chunks joined by the file's var separator and closed by its
// line separator ("newline", "tab" or the text itself). properties: node path to value.
QByteArray flightGearLine(const QString& protocolFile, const QHash<QString, double>& properties);

// RREF reply bytes: "RREF," then the pairs, little-endian.
QByteArray rrefReply(const QList<std::pair<qint32, float>>& pairs);
