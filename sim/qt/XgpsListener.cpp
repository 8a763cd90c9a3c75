/*
 * Reads XGPS and XATT text datagrams from one exclusively bound port and hands fixes and headings
 * to the tracker under a FeedSource for each sender and name. changed is called once per batch
 * that moved the state.
 */
#include "sim/qt/XgpsListener.h"

#include "sim/FeedSource.h"
#include "sim/Packets.h"
#include "sim/qt/Datagrams.h"

#include <QNetworkDatagram>

#include <utility>

XgpsListener::XgpsListener(AircraftTracker& tracker, std::function<void()> changed, AircraftTracker::Now now,
                           QObject* parent)
    : QObject(parent), m_tracker(tracker), m_changed(std::move(changed)), m_now(std::move(now)), m_socket(this) {
    connect(&m_socket, &QUdpSocket::readyRead, this, &XgpsListener::readPending);
    Datagrams::goDirect(m_socket);
}

bool XgpsListener::listen(quint16 port, QString& cause) {
    // Not shared: on Unix a port bound without ShareAddress or ReuseAddressHint is this socket's alone.
    if (m_socket.bind(QHostAddress::AnyIPv4, port, QUdpSocket::DefaultForPlatform)) {
        return true;
    }
    cause = Datagrams::bindFailure(m_socket, port);
    return false;
}

const FeedSource& XgpsListener::sourceOf(const QHostAddress& sender, const std::string& name) {
    // The cached source is rebuilt only when the sender or the self-given name differs from the
    // last line's, so a steady feed reuses one FeedSource. The returned reference stays valid
    // until the next such change.
    if (!m_source || sender != m_sourceSender || name != m_sourceName) {
        m_source = FeedSources::xgps(Datagrams::plainAddress(sender).toString().toStdString(), name);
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
        if (const auto* why = std::get_if<SimPackets::Refusal>(&packet)) {
            m_tracker.countRefused(*why);
            return;
        }
        if (const auto* fix = std::get_if<SimPackets::GpsFix>(&packet)) {
            // The apply call comes before the ||, so it runs for every line.
            moved = m_tracker.applyPosition(sourceOf(datagram.senderAddress(), fix->name), FeedSources::fixOf(*fix),
                                            m_now()) ||
                    moved;
        } else {
            // A packet that is neither refused nor a fix is read as an attitude, which updates the
            // heading only and carries no time.
            const auto& attitude = std::get<SimPackets::Attitude>(packet);
            moved =
                m_tracker.applyHeading(sourceOf(datagram.senderAddress(), attitude.name), attitude.headingDeg) || moved;
        }
    });
    if (moved) {
        m_changed();
    }
}
