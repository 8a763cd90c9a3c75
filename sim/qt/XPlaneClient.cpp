#include "sim/qt/XPlaneClient.h"

#include "sim/Packets.h"
#include "sim/qt/Datagrams.h"

#include <QHostInfo>
#include <QNetworkDatagram>

namespace {

// X-Plane's id in its beacon, and the role of the machine that flies (not a visual or an instructor station).
constexpr std::int32_t XPlaneHost = 1;
constexpr std::uint32_t MasterRole = 1;

std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

XPlaneClient::XPlaneClient(AircraftTracker& tracker, std::function<void()> changed, std::chrono::milliseconds silence,
                           QObject* parent)
    : QObject(parent), m_tracker(tracker), m_changed(std::move(changed)), m_silence(silence), m_beacon(this),
      m_socket(this), m_watch(this) {
    connect(&m_beacon, &QUdpSocket::readyRead, this, &XPlaneClient::readBeacons);
    connect(&m_socket, &QUdpSocket::readyRead, this, &XPlaneClient::readReplies);
    connect(&m_watch, &QTimer::timeout, this, &XPlaneClient::checkSilence);
    Datagrams::goDirect(m_beacon);
    Datagrams::goDirect(m_socket);
    // Replies come back to the port the subscriptions leave from; IPv4 alone where IPv6 is off.
    if (!m_socket.bind(QHostAddress::Any, 0)) {
        m_socket.bind(QHostAddress::AnyIPv4, 0);
    }
    // A silence is noticed within a quarter of its length after it has lasted.
    m_watch.setInterval(std::max<std::chrono::milliseconds>(m_silence / 4, std::chrono::milliseconds(1)));
}

XPlaneClient::~XPlaneClient() {
    subscribe(0);
}

bool XPlaneClient::listenForBeacon(const QHostAddress& group, quint16 port, QString& error) {
    if (!m_beacon.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        error = m_beacon.errorString();
        return false;
    }
    if (group.isMulticast() && !m_beacon.joinMulticastGroup(group)) {
        error = m_beacon.errorString();
        m_beacon.close();
        return false;
    }
    return true;
}

void XPlaneClient::useHost(const QString& host, quint16 port) {
    const QHostAddress address(host);
    if (!address.isNull()) {
        choosePeer(address, port, QStringLiteral("X-Plane at %1").arg(host));
        return;
    }
    QHostInfo::lookupHost(host, this, [this, host, port](const QHostInfo& info) {
        const QList<QHostAddress> found = info.addresses();
        if (found.isEmpty()) {
            emit note(QStringLiteral("skyfolio: X-Plane host %1 not found (%2); no X-Plane feed")
                          .arg(host, info.errorString()));
            return;
        }
        // IPv4 first: X-Plane listens on IPv4.
        auto ipv4 = std::find_if(found.begin(), found.end(),
                                 [](const QHostAddress& a) { return a.protocol() == QAbstractSocket::IPv4Protocol; });
        choosePeer(ipv4 != found.end() ? *ipv4 : found.front(), port, QStringLiteral("X-Plane at %1").arg(host));
    });
}

void XPlaneClient::readBeacons() {
    Datagrams::readPending(m_beacon, [this](const QNetworkDatagram& datagram) {
        const QByteArray bytes = datagram.data();
        const auto packet = SimPackets::readBeacon(view(bytes));
        const auto* beacon = std::get_if<SimPackets::Beacon>(&packet);
        if (!beacon || beacon->hostId != XPlaneHost || beacon->role != MasterRole) {
            return;
        }
        // A second X-Plane on the network is taken only once the first has fallen silent.
        const QHostAddress sender = Datagrams::plainAddress(datagram.senderAddress());
        if (m_peer.isNull() || (peerSilent() && (sender != m_peer || beacon->port != m_peerPort))) {
            choosePeer(sender, beacon->port,
                       QStringLiteral("X-Plane on %1").arg(QString::fromStdString(beacon->computerName)));
        }
    });
}

void XPlaneClient::choosePeer(const QHostAddress& address, quint16 port, const QString& name) {
    subscribe(0);
    m_peer = Datagrams::plainAddress(address);
    m_peerPort = port;
    m_source = FeedSource{"xplane " + m_peer.toString().toStdString() + ':' + std::to_string(port),
                          name.toStdString() + " (" + m_peer.toString().toStdString() + ')'};
    m_frame = XPlaneFrame();
    m_sinceChosen.start();
    m_sinceReply.invalidate();
    subscribe(Frequency);
    m_watch.start();
}

bool XPlaneClient::peerSilent() const {
    const auto silence = m_silence.count();
    return m_sinceChosen.isValid() && m_sinceChosen.elapsed() >= silence &&
           (!m_sinceReply.isValid() || m_sinceReply.elapsed() >= silence);
}

void XPlaneClient::subscribe(int frequency) {
    if (m_peer.isNull()) {
        return;
    }
    for (int index = 0; index < XPlaneDatarefs::Count; ++index) {
        const std::string request = SimPackets::rrefRequest(frequency, index, XPlaneDatarefs::Paths[index]);
        m_socket.writeDatagram(request.data(), static_cast<qint64>(request.size()), m_peer, m_peerPort);
    }
    m_sinceAsked.start();
}

void XPlaneClient::checkSilence() {
    if (peerSilent() && m_sinceAsked.elapsed() >= m_silence.count()) {
        subscribe(Frequency);
    }
}

void XPlaneClient::readReplies() {
    bool moved = false;
    Datagrams::readPending(m_socket, [&](const QNetworkDatagram& datagram) {
        if (m_peer.isNull() || Datagrams::plainAddress(datagram.senderAddress()) != m_peer) {
            return;
        }
        const QByteArray bytes = datagram.data();
        const auto packet = SimPackets::readRref(view(bytes));
        if (const auto* why = std::get_if<SimPackets::Refusal>(&packet)) {
            m_tracker.countRefused(*why);
            return;
        }
        if (const auto why = m_frame.take(std::get<std::vector<SimPackets::RrefValue>>(packet))) {
            m_tracker.countRefused(*why);
            return;
        }
        m_sinceReply.start();
        if (const auto update = m_frame.position()) {
            moved = m_tracker.applyPosition(m_source, *update, AircraftTracker::Clock::now()) || moved;
        }
    });
    if (moved) {
        m_changed();
    }
}
