/*
 * Checks, for each Qt platform name in the table, that sessionNotice returns the XWayland notice
 * for the two Wayland platforms and an empty string for the rest.
 */
#include "app/SessionNotice.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NoticeCase {
    const char* name;
    QString platform;
    bool notice;
};

// Lets GoogleTest print a failing row by its name rather than as raw bytes.
void PrintTo(const NoticeCase& row, std::ostream* os) {
    *os << row.name;
}

class Notice : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, OnlyNativelyOnWayland) {
    const NoticeCase& row = GetParam();
    const QString expected = row.notice ? "Natively on Wayland the in-flight window cannot stay above other windows: "
                                          "that needs XWayland (start Skyfolio with QT_QPA_PLATFORM=xcb)."
                                        : QString();
    EXPECT_EQ(sessionNotice(row.platform).toStdString(), expected.toStdString());
}

// The last argument names each instance after its row's name, so those names must stay unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Platforms, Notice,
                         testing::Values(NoticeCase{"Wayland", "wayland", true},
                                         NoticeCase{"WaylandWithEgl", "wayland-egl", true},
                                         NoticeCase{"X11AndXWayland", "xcb", false},
                                         NoticeCase{"Offscreen", "offscreen", false}, NoticeCase{"Vnc", "vnc", false}),
                         [](const testing::TestParamInfo<NoticeCase>& row) { return row.param.name; });

} // namespace
