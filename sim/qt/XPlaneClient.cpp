/*
 * Drives one X-Plane link over two UDP sockets. m_beacon hears announcements, which XPlanePeer
 * turns into a choice of peer; m_socket sends RREF subscriptions and receives their answers. Each
 * change of peer goes through follow, which unsubscribes the old X-Plane, clears the frame and
 * subscribes the new one; m_watch then resubscribes while the peer stays silent. Answers pass a
 * sender check and the frame's checks before they reach the tracker, with one changed callback per
 * batch.
 */
#include "sim/qt/XPlaneClient.h"

#include "sim/FeedSource.h"
#include "sim/Packets.h"
#include "sim/SimDefaults.h"
#include "sim/qt/Datagrams.h"

#include <QHostInfo>
#include <QNetworkDatagram>

#include <algorithm>

namespace {

std::string_view view(const QByteArray& bytes) {
    // The view points into bytes, so callers keep the QByteArray alive while the packet is read.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

XPlaneEndpoint endpointOf(const QHostAddress& address, quint16 port) {
    // Endpoints are compared as text, so the mapped IPv6 form is flattened to match endpoints
    // built from beacons or typed hosts.
    return {Datagrams::plainAddress(address).toString().toStdString(), port};
}

// True when the system has a route to address: a UDP socket can be connected to it, which sends
// nothing.
bool routeTo(const QHostAddress& address, quint16 port) {
    QUdpSocket probe;
    Datagrams::goDirect(probe);
    probe.connectToHost(address, port);
    return probe.state() == QAbstractSocket::ConnectedState;
}

} // namespace

XPlaneClient::XPlaneClient(AircraftTracker& tracker, std::function<void()> changed, AircraftTracker::Now now,
                           std::chrono::milliseconds silence, QObject* parent)
    : QObject(parent), m_tracker(tracker), m_changed(std::move(changed)), m_now(std::move(now)), m_peer(silence),
      m_beacon(this), m_socket(this), m_watch(this) {
    connect(&m_beacon, &QUdpSocket::readyRead, this, &XPlaneClient::readBeacons);
    connect(&m_socket, &QUdpSocket::readyRead, this, &XPlaneClient::readAnswers);
    connect(&m_watch, &QTimer::timeout, this, &XPlaneClient::checkSilence);
    Datagrams::goDirect(m_beacon);
    Datagrams::goDirect(m_socket);
    // Answers come back to the port the subscriptions leave from; IPv4 alone where IPv6 is off.
    if (!m_socket.bind(QHostAddress::Any, 0)) {
        m_socket.bind(QHostAddress::AnyIPv4, 0);
    }
    // A silence is noticed within a quarter of its length after it has lasted.
    m_watch.setInterval(std::max<std::chrono::milliseconds>(silence / 4, std::chrono::milliseconds(1)));
}

XPlaneClient::~XPlaneClient() {
    if (const std::optional<XPlaneEndpoint>& endpoint = m_peer.endpoint()) {
        // Frequency 0 ends the subscriptions, so the X-Plane stops sending to a socket that is
        // about to close.
        ask(*endpoint, 0);
    }
}

bool XPlaneClient::listenForBeacon(const QHostAddress& group, quint16 port, QString& cause) {
    // Shared: every socket bound to the port receives what is sent to the group.
    if (!m_beacon.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        cause = Datagrams::bindFailure(m_beacon, port);
        return false;
    }
    if (group.isMulticast() && !m_beacon.joinMulticastGroup(group)) {
        // The system's reason is lost on the way (Qt calls most of them an unknown error); the
        // common one is a computer with no network up, which has no route to any group.
        cause = routeTo(group, m_beacon.localPort())
                    ? QStringLiteral("the multicast group %1 cannot be joined (%2)")
                          .arg(group.toString(), m_beacon.errorString())
                    : QStringLiteral("no network route leads to the multicast group %1 (is this computer on a "
                                     "network?)")
                          .arg(group.toString());
        // Closed so that beaconPort() reports 0 for a source that is not listening.
        m_beacon.close();
        return false;
    }
    return true;
}

void XPlaneClient::useHost(const QString& host, quint16 port) {
    const std::string label = FeedSources::xplaneAt(host.toStdString());
    const QHostAddress address(host);
    // A literal address is chosen at once. Anything else is resolved asynchronously, and the
    // callback is tied to this object, so it is dropped if the client is gone first.
    if (!address.isNull()) {
        m_peer.choose(endpointOf(address, port), label, m_now());
        follow(std::nullopt);
        return;
    }
    QHostInfo::lookupHost(host, this, [this, host, port, label](const QHostInfo& info) {
        const QList<QHostAddress> found = info.addresses();
        if (found.isEmpty()) {
            emit note(QStringLiteral("skyfolio: X-Plane host %1 not found (%2); no X-Plane feed")
                          .arg(host, info.errorString()));
            return;
        }
        // IPv4 first: X-Plane listens on IPv4.
        auto ipv4 = std::find_if(found.begin(), found.end(),
                                 [](const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv4Protocol; });
        m_peer.choose(endpointOf(ipv4 != found.end() ? *ipv4 : found.front(), port), label, m_now());
        follow(std::nullopt);
    });
}

void XPlaneClient::readBeacons() {
    Datagrams::readPending(m_beacon, [this](const QNetworkDatagram& datagram) {
        const QByteArray bytes = datagram.data();
        const auto packet = SimPackets::readBeacon(view(bytes));
        if (const auto* why = std::get_if<SimPackets::Refusal>(&packet)) {
            m_tracker.countRefused(*why);
            return;
        }
        // Taken before hear, which replaces the endpoint when it chooses, so the old peer can
        // still be unsubscribed.
        const std::optional<XPlaneEndpoint> before = m_peer.endpoint();
        const std::string sender = Datagrams::plainAddress(datagram.senderAddress()).toString().toStdString();
        switch (m_peer.hear(sender, std::get<SimPackets::Beacon>(packet), m_now())) {
        case XPlanePeer::Heard::Chosen:
            follow(before);
            break;
        case XPlanePeer::Heard::FromPeer:
            break;
        case XPlanePeer::Heard::NotMaster:
            m_tracker.countIgnored(AircraftTracker::Ignored::NotMaster);
            break;
        case XPlanePeer::Heard::OtherXPlane:
            m_tracker.countIgnored(AircraftTracker::Ignored::OtherSource);
            break;
        }
    });
}

void XPlaneClient::follow(const std::optional<XPlaneEndpoint>& before) {
    if (before) {
        ask(*before, 0);
    }
    // The frame is cleared first, so values from the previous X-Plane never combine with the new
    // one's.
    m_frame = XPlaneFrame();
    ask(*m_peer.endpoint(), SimDefaults::RrefFrequency);
    m_watch.start();
}

void XPlaneClient::ask(const XPlaneEndpoint& endpoint, int frequency) {
    const QHostAddress address(QString::fromStdString(endpoint.address));
    // Each request carries its dataref index, which the answers echo and XPlaneFrame uses to place
    // each value.
    for (int index = 0; index < XPlaneDatarefs::Count; ++index) {
        const std::string request = SimPackets::rrefRequest(frequency, index, XPlaneDatarefs::Paths[index]);
        m_socket.writeDatagram(request.data(), static_cast<qint64>(request.size()), address, endpoint.port);
    }
    // Only real subscriptions count as asking; ending them leaves the resend timing alone.
    if (frequency > 0) {
        m_peer.asked(m_now());
    }
}

void XPlaneClient::checkSilence() {
    // Resends at most once per silence, since shouldAskAgain also requires the last request to be
    // a silence old.
    if (m_peer.shouldAskAgain(m_now())) {
        ask(*m_peer.endpoint(), SimDefaults::RrefFrequency);
    }
}

void XPlaneClient::readAnswers() {
    bool moved = false;
    Datagrams::readPending(m_socket, [&](const QNetworkDatagram& datagram) {
        // Senders other than the peer's exact address and port are dropped before parsing.
        if (!m_peer.believes(endpointOf(datagram.senderAddress(), static_cast<quint16>(datagram.senderPort())))) {
            m_tracker.countIgnored(AircraftTracker::Ignored::Stranger);
            return;
        }
        const QByteArray bytes = datagram.data();
        const auto packet = SimPackets::readRref(view(bytes));
        if (const auto* why = std::get_if<SimPackets::Refusal>(&packet)) {
            m_tracker.countRefused(*why);
            return;
        }
        // A refused reply is dropped whole and does not count as the peer answering.
        if (const auto why = m_frame.take(std::get<std::vector<SimPackets::RrefValue>>(packet))) {
            m_tracker.countRefused(*why);
            return;
        }
        const auto now = m_now();
        m_peer.answered(now);
        // There is no fix until latitude and longitude have both arrived since the last follow.
        if (const auto update = m_frame.position()) {
            // applyPosition runs before the ||, so every accepted reply reaches the tracker even
            // after an earlier one has moved the state.
            moved = m_tracker.applyPosition(m_peer.source(), *update, now) || moved;
        }
    });
    if (moved) {
        m_changed();
    }
}
