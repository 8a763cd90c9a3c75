#include "sim/qt/XgpsListener.h"

#include "sim/Packets.h"
#include "sim/qt/Datagrams.h"

#include <QNetworkDatagram>

XgpsListener::XgpsListener(AircraftTracker& tracker, std::function<void()> changed, QObject* parent)
    : QObject(parent), m_tracker(tracker), m_changed(std::move(changed)), m_socket(this) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &XgpsListener::readPending);
    Datagrams::goDirect(m_socket);
}

bool XgpsListener::listen(quint16 port, QString& error) {
    if (m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint)) {
        return true;
    }
    error = m_socket.errorString();
    return false;
}

const FeedSource& XgpsListener::sourceOf(const QHostAddress& sender, const std::string& name) {
    if (!m_source || sender != m_sourceSender || name != m_sourceName) {
        // Lines from one simulator share its address and the name it writes, whichever port sends them.
        const std::string address = Datagrams::plainAddress(sender).toString().toStdString();
        m_source = FeedSource{"text " + address + ' ' + name,
                              (name.empty() ? std::string("XGPS") : name) + " (XGPS from " + address + ')'};
        m_sourceSender = sender;
        m_sourceName = name;
    }
    return *m_source;
}

void XgpsListener::readPending() {
    bool moved = false;
    Datagrams::readPending(m_socket, [&](const QNetworkDatagram& datagram) {
        const QByteArray bytes = datagram.data();
        const SimPackets::TextPacket packet = SimPackets::readText(std::string_view(bytes.constData(), bytes.size()));
        const auto now = AircraftTracker::Clock::now();
        if (const auto* why = std::get_if<SimPackets::Refusal>(&packet)) {
            m_tracker.countRefused(*why);
            return;
        }
        const SimPackets::GpsFix* fix = std::get_if<SimPackets::GpsFix>(&packet);
        const auto* attitude = std::get_if<SimPackets::Attitude>(&packet);
        const FeedSource& source = sourceOf(datagram.senderAddress(), fix ? fix->name : attitude->name);
        if (fix) {
            AircraftFix update;
            update.latitude = fix->latitude;
            update.longitude = fix->longitude;
            update.altitudeFt = fix->altitudeFt;
            update.trackDeg = fix->trackDeg;
            update.groundSpeedKt = fix->groundSpeedKt;
            moved = m_tracker.applyPosition(source, update, now) || moved;
        } else {
            moved = m_tracker.applyHeading(source, attitude->headingDeg) || moved;
        }
    });
    if (moved) {
        m_changed();
    }
}
