/*
 * Small Qt UDP helpers that the sources share: bypassing proxies, draining a socket in bounded
 * batches, normalising sender addresses and wording bind errors.
 */
#include "sim/qt/Datagrams.h"

#include <QNetworkProxy>

void Datagrams::goDirect(QUdpSocket& socket) {
    socket.setProxy(QNetworkProxy::NoProxy);
}

void Datagrams::readPending(QUdpSocket& socket, const std::function<void(const QNetworkDatagram&)>& take) {
    for (int i = 0; i < MaxPerBatch && socket.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        // Invalid datagrams are skipped but still count toward the batch limit.
        if (datagram.isValid()) {
            take(datagram);
        }
    }
}

QHostAddress Datagrams::plainAddress(const QHostAddress& address) {
    bool isIpv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIpv4);
    return isIpv4 ? QHostAddress(ipv4) : address;
}

QString Datagrams::bindFailure(const QUdpSocket& socket, quint16 port) {
    switch (socket.error()) {
    case QAbstractSocket::AddressInUseError:
        return QStringLiteral("UDP port %1 is held by another program").arg(port);
    case QAbstractSocket::SocketAccessError:
        return QStringLiteral("UDP port %1 is not open to this user").arg(port);
    default:
        return QStringLiteral("UDP port %1 cannot be opened (%2)").arg(port).arg(socket.errorString());
    }
}
