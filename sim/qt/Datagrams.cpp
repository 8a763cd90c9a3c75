#include "sim/qt/Datagrams.h"

#include <QNetworkProxy>

void Datagrams::goDirect(QUdpSocket& socket) {
    socket.setProxy(QNetworkProxy::NoProxy);
}

void Datagrams::readPending(QUdpSocket& socket, const std::function<void(const QNetworkDatagram&)>& take) {
    for (int i = 0; i < MaxPerBatch && socket.hasPendingDatagrams(); ++i) {
        const QNetworkDatagram datagram = socket.receiveDatagram();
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
