#include "FakeSimulators.h"

#include <QNetworkDatagram>
#include <QtEndian>
#include <QtTest>

#include <cstring>

FakeXPlane::FakeXPlane() {
    m_socket.bind(QHostAddress::LocalHost, 0);
    connect(&m_socket, &QUdpSocket::readyRead, this, &FakeXPlane::read);
}

void FakeXPlane::read() {
    while (m_socket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_socket.receiveDatagram();
        const QByteArray bytes = datagram.data();
        QVERIFY2(bytes.size() == 413 && bytes.startsWith(QByteArray("RREF\0", 5)), bytes.left(16).toHex().constData());
        const QByteArray path = bytes.mid(13);
        m_requests.append({qFromLittleEndian<qint32>(bytes.constData() + 5),
                           qFromLittleEndian<qint32>(bytes.constData() + 9), path.left(path.indexOf('\0'))});
        m_subscriberPort = static_cast<quint16>(datagram.senderPort());
    }
}

void FakeXPlane::sendBeacon(quint16 toPort, quint32 role) {
    QByteArray beacon("BECN\0\x01\x02", 7);
    char fields[14];
    qToLittleEndian<qint32>(1, fields);
    qToLittleEndian<qint32>(120100, fields + 4);
    qToLittleEndian<quint32>(role, fields + 8);
    qToLittleEndian<quint16>(port(), fields + 12);
    beacon.append(fields, sizeof fields);
    beacon.append("simpc", 6);
    beacon.append("\0\0", 2);
    m_socket.writeDatagram(beacon, QHostAddress::LocalHost, toPort);
}

void FakeXPlane::reply(const QList<std::pair<qint32, float>>& pairs) {
    m_socket.writeDatagram(rrefReply(pairs), QHostAddress::LocalHost, m_subscriberPort);
}

QByteArray rrefReply(const QList<std::pair<qint32, float>>& pairs) {
    QByteArray bytes("RREF,");
    for (const auto& [index, value] : pairs) {
        char pair[8];
        quint32 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        qToLittleEndian<qint32>(index, pair);
        qToLittleEndian<quint32>(bits, pair + 4);
        bytes.append(pair, sizeof pair);
    }
    return bytes;
}
