/*
 * Decides from beacons and timestamps which X-Plane is the peer: hear picks one only when there is
 * none or the current one is silent, and choose restarts the silence clock.
 */
#include "sim/XPlanePeer.h"

#include <utility>

XPlanePeer::Heard XPlanePeer::hear(std::string_view address, const SimPackets::Beacon& beacon, Clock::time_point now) {
    if (!beacon.isXPlaneMaster()) {
        return Heard::NotMaster;
    }
    XPlaneEndpoint announced{std::string(address), beacon.port};
    // A beacon from the peer does not refresh m_lastHeard; only answered() does that.
    if (m_endpoint && announced == *m_endpoint) {
        return Heard::FromPeer;
    }
    if (m_endpoint && !isSilent(now)) {
        return Heard::OtherXPlane;
    }
    choose(std::move(announced), FeedSources::xplaneOn(beacon.computerName), now);
    return Heard::Chosen;
}

void XPlanePeer::choose(XPlaneEndpoint endpoint, std::string_view label, Clock::time_point now) {
    m_source = FeedSources::xplane(endpoint.address, endpoint.port, label);
    m_endpoint = std::move(endpoint);
    m_lastHeard = now;
}

bool XPlanePeer::isSilent(Clock::time_point now) const {
    // Always false before a peer is chosen.
    return m_endpoint && now - m_lastHeard >= m_silence;
}

bool XPlanePeer::shouldAskAgain(Clock::time_point now) const {
    return isSilent(now) && now - m_lastAsked >= m_silence;
}
