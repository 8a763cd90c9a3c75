#pragma once

#include "sim/FeedSource.h"
#include "sim/Packets.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Where an X-Plane takes its commands and sends its answers from: an address as text and a UDP port.
struct XPlaneEndpoint {
    std::string address;
    std::uint16_t port = 0;

    bool operator==(const XPlaneEndpoint&) const = default;
};

// Which X-Plane the link talks to, and whom it believes. The peer is the X-Plane the user named,
// or else the first X-Plane master whose beacon is heard; another X-Plane's beacon takes its place
// only once the peer has been silent for the silence (no answer since it was chosen or last
// answered). Answers are believed only from the peer's address and port, where the subscriptions
// go. Times are the link's clock; not thread-safe.
class XPlanePeer {
public:
    using Clock = std::chrono::steady_clock;

    // What a beacon did.
    enum class Heard {
        // Its X-Plane is the peer now: subscribe to it.
        Chosen,
        // It came from the peer.
        FromPeer,
        // Not from an X-Plane master (Plane Maker, an external visual, an instructor station).
        NotMaster,
        // From another X-Plane while the peer talks.
        OtherXPlane,
    };

    explicit XPlanePeer(Clock::duration silence) : m_silence(silence) {}

    // A beacon sent from address: the X-Plane it announces takes commands on its port there.
    Heard hear(std::string_view address, const SimPackets::Beacon& beacon, Clock::time_point now);
    // Makes the X-Plane at endpoint the peer; label names it for people.
    void choose(XPlaneEndpoint endpoint, std::string_view label, Clock::time_point now);

    // The peer, once one is chosen.
    const std::optional<XPlaneEndpoint>& endpoint() const { return m_endpoint; }
    // The peer as the tracker's source; empty before one is chosen.
    const FeedSource& source() const { return m_source; }

    // True for an answer sent from the peer's address and port.
    bool believes(const XPlaneEndpoint& sender) const { return m_endpoint && sender == *m_endpoint; }
    // The peer answered.
    void answered(Clock::time_point now) { m_lastHeard = now; }
    // The peer was asked to send.
    void asked(Clock::time_point now) { m_lastAsked = now; }

    // True when a peer has not answered for the silence, counted from its choice or its last answer.
    bool isSilent(Clock::time_point now) const;
    // True when the peer is silent and was last asked at least the silence ago: ask it again.
    bool shouldAskAgain(Clock::time_point now) const;

private:
    Clock::duration m_silence;
    std::optional<XPlaneEndpoint> m_endpoint;
    FeedSource m_source;
    Clock::time_point m_lastHeard;
    Clock::time_point m_lastAsked;
};
