/*
 * Builds the XGPS and X-Plane sources the mode asks for around one shared tracker, and turns their
 * change callbacks into aircraftChanged signals. report emits at once and arms a single-shot
 * timer, so that one more signal goes out when the newest state turns stale.
 */
#include "sim/qt/SimLink.h"

#include "sim/qt/XPlaneClient.h"
#include "sim/qt/XgpsListener.h"

#include <cstdio>

namespace {

void printNote(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

SimLink::SimLink(SimLinkSettings settings, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_tracker(m_settings.staleAfter), m_staleCheck(this) {
    if (!m_settings.note) {
        m_settings.note = printNote;
    }
    m_staleCheck.setSingleShot(true);
    connect(&m_staleCheck, &QTimer::timeout, this, [this] {
        // The state may have been refreshed since the timer was armed, so a timeout that finds it
        // fresh waits again from the newest time.
        if (isStale()) {
            emit aircraftChanged(*m_tracker.state(), true);
        } else {
            armStaleCheck();
        }
    });
    const SimMode& mode = m_settings.mode;
    const auto onChange = [this] { report(); };
    if (mode.kind == SimMode::Kind::Auto || mode.kind == SimMode::Kind::Xgps) {
        m_xgps = std::make_unique<XgpsListener>(m_tracker, onChange, m_settings.now);
        QString cause;
        // A port that cannot be bound drops only this source; the X-Plane source below is still
        // tried.
        if (!m_xgps->listen(mode.xgpsPort, cause)) {
            m_settings.note(QStringLiteral("skyfolio: no XGPS feed: %1").arg(cause));
            m_xgps.reset();
        }
    }
    if (mode.kind == SimMode::Kind::Auto || mode.kind == SimMode::Kind::XPlane) {
        m_xplane = std::make_unique<XPlaneClient>(m_tracker, onChange, m_settings.now, m_settings.silence);
        connect(m_xplane.get(), &XPlaneClient::note, this, [this](const QString& text) { m_settings.note(text); });
        if (!mode.xplaneHost.empty()) {
            m_xplane->useHost(QString::fromStdString(mode.xplaneHost), mode.xplanePort);
        } else {
            QString cause;
            if (!m_xplane->listenForBeacon(m_settings.beaconGroup, m_settings.beaconPort, cause)) {
                m_settings.note(
                    QStringLiteral(
                        "skyfolio: X-Plane's beacon cannot be heard: %1; name X-Plane with --sim xplane:HOST")
                        .arg(cause));
                m_xplane.reset();
            }
        }
    }
}

// Defined here, where XgpsListener and XPlaneClient are complete types, as the unique_ptr members
// need.
SimLink::~SimLink() = default;

quint16 SimLink::xgpsPort() const {
    return m_xgps ? m_xgps->port() : 0;
}

quint16 SimLink::beaconPort() const {
    return m_xplane ? m_xplane->beaconPort() : 0;
}

void SimLink::report() {
    emit aircraftChanged(*m_tracker.state(), isStale());
    // A timer that is already armed is left running, so a stream of updates does not keep pushing
    // the check back.
    if (!m_staleCheck.isActive()) {
        armStaleCheck();
    }
}

void SimLink::armStaleCheck() {
    const auto due = m_tracker.state()->time + m_tracker.staleAfter() - m_settings.now();
    // Rounding up and adding 1 ms makes the timer fire just past the stale time. With time 10 s,
    // staleAfter 5 s and now 12.3004 s, due is 2699.6 ms, ceil gives 2700 ms, and the timer runs
    // for 2701 ms.
    m_staleCheck.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(due), std::chrono::milliseconds(0)) +
                       std::chrono::milliseconds(1));
}
