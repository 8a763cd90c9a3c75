/*
 * Checks ViewerSession: for each chart path it keeps the place remembered last, with nothing for
 * an unseen or empty path, and it signals night mode changes while a repeated value stays silent.
 */
#include "charts/view/ViewerSession.h"

#include <gtest/gtest.h>

namespace {

TEST(ViewerSession, RemembersEachChartsPlaceForTheRun) {
    ViewerSession session;
    EXPECT_FALSE(session.place(QStringLiteral("/c/A.PDF")).has_value());
    const ChartPlace zoomed{ChartPlace::Zoom::Custom, 8.0, 90, 1, QPointF(120.5, 33)};
    session.remember(QStringLiteral("/c/A.PDF"), zoomed);
    // A default place is stored like any other, so place returns it rather than nothing.
    session.remember(QStringLiteral("/c/B.PDF"), ChartPlace{});
    EXPECT_EQ(session.place(QStringLiteral("/c/A.PDF")), zoomed);
    EXPECT_EQ(session.place(QStringLiteral("/c/B.PDF")), ChartPlace{});
    // The last viewer to move wins.
    const ChartPlace fitted{ChartPlace::Zoom::FitPage, 1.0, 0, 0, QPointF()};
    session.remember(QStringLiteral("/c/A.PDF"), fitted);
    EXPECT_EQ(session.place(QStringLiteral("/c/A.PDF")), fitted);
    // An empty path is no chart.
    session.remember(QString(), zoomed);
    EXPECT_FALSE(session.place(QString()).has_value());
}

TEST(ViewerSession, NightModeIsAnnouncedWhenItChanges) {
    ViewerSession session;
    QList<bool> heard;
    QObject::connect(&session, &ViewerSession::nightModeChanged, [&](bool on) { heard.append(on); });
    session.setNightMode(true);
    // This repeat adds nothing to heard, hence two entries for three calls.
    session.setNightMode(true);
    session.setNightMode(false);
    EXPECT_EQ(heard, (QList<bool>{true, false}));
    EXPECT_FALSE(session.nightMode());
}

} // namespace
