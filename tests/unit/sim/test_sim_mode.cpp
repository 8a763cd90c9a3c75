/*
 * Tests SimMode::parse against a table of accepted texts, checking every field of the result.
 * Every text in a list of refused ones must yield an empty optional. The accepted rows show the
 * defaults: XGPS port 49002, X-Plane port 49000 and an empty host.
 */
#include "sim/SimMode.h"

#include <gtest/gtest.h>

namespace {

using Kind = SimMode::Kind;

// One accepted text and the mode it must parse to; fields the text does not name keep their
// defaults.
struct Row {
    const char* text;
    Kind kind;
    std::uint16_t xgpsPort;
    const char* host;
    std::uint16_t xplanePort;
};

TEST(SimMode, AcceptedForms) {
    // IPv6 hosts must be bracketed and come back without brackets. Ports 1 and 65535 are both
    // accepted.
    const Row rows[] = {
        {"off", Kind::Off, 49002, "", 49000},
        {"auto", Kind::Auto, 49002, "", 49000},
        {"xgps", Kind::Xgps, 49002, "", 49000},
        {"xgps:49003", Kind::Xgps, 49003, "", 49000},
        {"xgps:1", Kind::Xgps, 1, "", 49000},
        {"xplane", Kind::XPlane, 49002, "", 49000},
        {"xplane:192.168.1.20", Kind::XPlane, 49002, "192.168.1.20", 49000},
        {"xplane:simpc.local:49010", Kind::XPlane, 49002, "simpc.local", 49010},
        {"xplane:[fe80::1]", Kind::XPlane, 49002, "fe80::1", 49000},
        {"xplane:[::1]:65535", Kind::XPlane, 49002, "::1", 65535},
    };
    for (const Row& row : rows) {
        const std::optional<SimMode> mode = SimMode::parse(row.text);
        ASSERT_TRUE(mode) << row.text;
        EXPECT_EQ(mode->kind, row.kind) << row.text;
        EXPECT_EQ(mode->xgpsPort, row.xgpsPort) << row.text;
        EXPECT_EQ(mode->xplaneHost, row.host) << row.text;
        EXPECT_EQ(mode->xplanePort, row.xplanePort) << row.text;
    }
}

TEST(SimMode, RefusedForms) {
    // Refused forms include wrong case, empty, zero or out-of-range ports, signs, and stray
    // characters. Bare or unclosed IPv6, a bracketed name, spaces or slashes in the host, and a
    // missing colon are refused too.
    for (const char* text : {"",
                             "Auto",
                             "on",
                             "xgps:",
                             "xgps:0",
                             "xgps:65536",
                             "xgps:+5",
                             "xgps:49002x",
                             "xgps: 49002",
                             "xgps:-1",
                             "xplane:",
                             "xplane::49000",
                             "xplane:host:",
                             "xplane:host:0",
                             "xplane:host:a",
                             "xplane:fe80::1",
                             "xplane:[fe80::1",
                             "xplane:[fe80::1]x",
                             "xplane:[host]",
                             "xplane:a b",
                             "xplane:a/b",
                             "xplanes",
                             "xgps49002"}) {
        // The text is streamed into the failure message so a failure names the form that was
        // wrongly accepted.
        EXPECT_FALSE(SimMode::parse(text)) << text;
    }
}

} // namespace
