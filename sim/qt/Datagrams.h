#pragma once

#include <QHostAddress>
#include <QNetworkDatagram>
#include <QString>
#include <QUdpSocket>

#include <functional>

// Reading a UDP socket's datagrams in batches, shared by the position sources.
namespace Datagrams {

// The most datagrams read in one call: a flood leaves the event loop turns in between, and the
// socket signals again for the rest.
constexpr int MaxPerBatch = 1000;

// Makes socket talk straight to the network. The simulators are on this machine or its network: a
// desktop's proxy (SOCKS carries UDP) would send the link elsewhere, and looking one up starts a
// thread of its own.
void goDirect(QUdpSocket& socket);

// Hands each pending datagram of socket, up to MaxPerBatch, to take.
void readPending(QUdpSocket& socket, const std::function<void(const QNetworkDatagram&)>& take);

// An IPv4 address that a dual-stack socket reports in its IPv6-mapped form, as plain IPv4.
QHostAddress plainAddress(const QHostAddress& address);

// Why socket could not bind port, in words a user can act on, for example "UDP port 49002 is held
// by another program".
QString bindFailure(const QUdpSocket& socket, quint16 port);

} // namespace Datagrams
