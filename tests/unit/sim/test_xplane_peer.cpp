#include "sim/XPlanePeer.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using Clock = XPlanePeer::Clock;
using Heard = XPlanePeer::Heard;

const Clock::time_point Start{};

SimPackets::Beacon beacon(std::string computer, std::int32_t hostId = 1, std::uint32_t role = 1,
                          std::uint16_t port = 49000) {
    SimPackets::Beacon b;
    b.hostId = hostId;
    b.role = role;
    b.port = port;
    b.computerName = std::move(computer);
    return b;
}

TEST(XPlanePeer, TheFirstMasterHeardIsChosen) {
    XPlanePeer peer(5s);
    EXPECT_EQ(peer.hear("10.0.0.2", beacon("simpc"), Start), Heard::Chosen);
    ASSERT_TRUE(peer.endpoint());
    EXPECT_EQ(*peer.endpoint(), (XPlaneEndpoint{"10.0.0.2", 49000}));
    EXPECT_EQ(peer.source(), (FeedSource{"xplane 10.0.0.2:49000", "X-Plane on simpc (10.0.0.2)"}));
    EXPECT_EQ(peer.hear("10.0.0.2", beacon("simpc"), Start + 1s), Heard::FromPeer);
}

// Plane Maker, an external visual and an instructor station announce themselves too; none of them
// flies the aircraft.
TEST(XPlanePeer, OnlyAnXPlaneMasterIsFollowed) {
    const struct {
        const char* what;
        std::int32_t hostId;
        std::uint32_t role;
    } rows[] = {
        {"Plane Maker", 2, 1},
        {"external visual", 1, 2},
        {"instructor station", 1, 3},
        {"unknown role", 1, 0},
    };
    for (const auto& row : rows) {
        XPlanePeer peer(5s);
        EXPECT_EQ(peer.hear("10.0.0.5", beacon("visual", row.hostId, row.role), Start), Heard::NotMaster) << row.what;
        EXPECT_FALSE(peer.endpoint()) << row.what;
    }
}

// A second X-Plane is taken once the first has not answered for the silence, counted from its
// choice or its last answer, and not a moment before.
TEST(XPlanePeer, ASecondXPlaneWaitsForTheFirstsSilence) {
    XPlanePeer peer(5s);
    ASSERT_EQ(peer.hear("10.0.0.2", beacon("simpc"), Start), Heard::Chosen);
    EXPECT_EQ(peer.hear("10.0.0.3", beacon("other"), Start + 5s - 1ms), Heard::OtherXPlane);
    // Another port on the same machine is another X-Plane.
    EXPECT_EQ(peer.hear("10.0.0.2", beacon("simpc", 1, 1, 49010), Start + 1s), Heard::OtherXPlane);
    peer.answered(Start + 4s);
    EXPECT_FALSE(peer.isSilent(Start + 9s - 1ms));
    EXPECT_EQ(peer.hear("10.0.0.3", beacon("other"), Start + 9s - 1ms), Heard::OtherXPlane);
    EXPECT_TRUE(peer.isSilent(Start + 9s));
    EXPECT_EQ(peer.hear("10.0.0.3", beacon("other"), Start + 9s), Heard::Chosen);
    EXPECT_EQ(*peer.endpoint(), (XPlaneEndpoint{"10.0.0.3", 49000}));
    EXPECT_EQ(peer.source().name, "X-Plane on other (10.0.0.3)");
}

TEST(XPlanePeer, AnswersAreBelievedFromThePeersAddressAndPortAlone) {
    XPlanePeer peer(5s);
    EXPECT_FALSE(peer.believes({"10.0.0.2", 49000}));
    peer.choose({"10.0.0.2", 49000}, "X-Plane at simpc.local", Start);
    EXPECT_EQ(peer.source(), (FeedSource{"xplane 10.0.0.2:49000", "X-Plane at simpc.local (10.0.0.2)"}));
    EXPECT_TRUE(peer.believes({"10.0.0.2", 49000}));
    EXPECT_FALSE(peer.believes({"10.0.0.2", 49001}));
    EXPECT_FALSE(peer.believes({"10.0.0.3", 49000}));
}

// Asked again once it has been silent and was last asked the silence ago, so a silent X-Plane is
// asked once a silence, not at every check.
TEST(XPlanePeer, ASilentPeerIsAskedAgainOnceASilence) {
    XPlanePeer peer(5s);
    EXPECT_FALSE(peer.shouldAskAgain(Start + 1h));
    peer.choose({"10.0.0.2", 49000}, "X-Plane at 10.0.0.2", Start);
    peer.asked(Start);
    EXPECT_FALSE(peer.shouldAskAgain(Start + 5s - 1ms));
    EXPECT_TRUE(peer.shouldAskAgain(Start + 5s));
    peer.asked(Start + 5s);
    EXPECT_FALSE(peer.shouldAskAgain(Start + 10s - 1ms));
    EXPECT_TRUE(peer.shouldAskAgain(Start + 10s));
    peer.answered(Start + 10s);
    EXPECT_FALSE(peer.shouldAskAgain(Start + 15s - 1ms));
}

} // namespace
