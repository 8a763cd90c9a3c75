// The aircraft item and the nearest airports in the in-flight window, over a fake feed.
#include "AircraftFixture.h"

#include "fakes/FakeAircraftFeed.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowCommands.h"
#include "fakes/FakeWindowStacking.h"
#include "tests/support/ShownToolTip.h"
#include "ui/aircraft/AircraftItem.h"
#include "ui/flight/FrmFS9.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <memory>

// The data folder and the fakes are members, so they live across every slot of the one test
// object; each slot makes its own feed and window, and m_viewer is overwritten by each makeWindow.
class TestFlightAircraft : public QObject {
    Q_OBJECT

private slots:
    void nothingShowsWithoutAFeed();
    void nothingShowsBeforeAFirstPosition();
    void aWindowMadeAfterAPositionShowsTheItemAtOnce();
    void itemNamesTheChartsAirport_data();
    void itemNamesTheChartsAirport();
    void staleDimsTheItem();
    void theChartViewerDrawsTheAircraftAlongItsHeadingElseItsTrack();
    void aBurstShowsAtMostTenTimesASecondAndEndsOnTheNewest();
    void theToolTipFollowsTheSourceAndIgnoredCountAtTheSamePlace();
    void theNewestPositionShowsWhenTheWindowComesBackFromTheTray();
    void nearestListsAirportsWithTheirCharts();
    void choosingACategoryShowsItsChartHereOnly();
    void theKeyOpensTheNearestList();

private:
    // The window over the fake feed (or none), showing CurrentChartPath chart.
    std::unique_ptr<FrmFS9> makeWindow(AircraftFeed* feed, const QString& chart);
    // Null before any window is made, and null when the viewer's bar item is missing or is not an
    // AircraftItem.
    AircraftItem* item() const { return m_viewer ? qobject_cast<AircraftItem*>(m_viewer->barItem) : nullptr; }

    AircraftDataFolder m_data;
    FakeWindowCommands m_commands;
    FakeTrayService m_tray;
    FakeWindowStacking m_stacking;
    FakeQuestionBox m_questions;
    ItemViewer* m_viewer = nullptr;
};

std::unique_ptr<FrmFS9> TestFlightAircraft::makeWindow(AircraftFeed* feed, const QString& chart) {
    // The chart goes on record before the window is built, since tests read m_viewer->opened
    // straight after makeWindow returns.
    m_commands.values.CurrentChartPath = chart;
    // The factory ignores its int argument and keeps the viewer it made, so m_viewer points at the
    // latest viewer built.
    ViewerFactory viewers = [this](QWidget* parent, int) {
        m_viewer = new ItemViewer(parent);
        return static_cast<PdfViewer*>(m_viewer);
    };
    auto window = std::make_unique<FrmFS9>(
        m_commands, FlightWindowServices{m_tray, m_stacking, m_questions, viewers, feed, m_data.path()});
    window->show();
    return window;
}

// With a null feed the window makes no AircraftItem and hands none to the viewer, yet it still
// opens the chart on record.
void TestFlightAircraft::nothingShowsWithoutAFeed() {
    const auto window = makeWindow(nullptr, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    QVERIFY(!m_viewer->barItem);
    QVERIFY(!window->findChild<AircraftItem*>());
    QCOMPARE(m_viewer->opened, QStringList{m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF"))});
}

void TestFlightAircraft::nothingShowsBeforeAFirstPosition() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    QVERIFY(item());
    QVERIFY(!item()->isVisible());
    // Its key opens nothing either.
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(!item()->nearestMenu());
    feed.sendPosition(41.9, 12.4);
    QVERIFY(item()->isVisible());
}

void TestFlightAircraft::aWindowMadeAfterAPositionShowsTheItemAtOnce() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    // The position arrives before the window exists, so the window has to take the feed's latest
    // position when it is built.
    feed.sendPosition(41.9, 12.4);
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // setBarItem reparents the item into the viewer, so it sits in the viewer's bar and not in a
    // window of its own.
    QCOMPARE(item()->parentWidget(), m_viewer);
    QVERIFY(item()->isVisible());
    QVERIFY(!item()->isWindow());
    // LIRF is at N41 48.0 E012 14.3, that is 41.8, 12.238; from 41.9, 12.4 it lies 6 NM south and
    // about 7.2 NM west (0.162 degrees of longitude times cos 41.85 times 60), so sqrt(36 + 52)
    // gives 9.4 NM, and it bears 180 + 50 = 230 degrees from the aircraft.
    QCOMPARE(item()->text(), QStringLiteral("\u2708 9.4 NM 230\u00B0"));
}

void TestFlightAircraft::itemNamesTheChartsAirport_data() {
    QTest::addColumn<QString>("chart");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    const QString lirf = m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF"));
    // The chart is LIRF's, so the item measures to LIRF and leaves its code out of the text, while
    // the words name it.
    QTest::newRow("near the chart's airport") << lirf << 41.9 << 12.4 << QStringLiteral("\u2708 9.4 NM 230\u00B0")
                                              << QStringLiteral("Aircraft 9.4 NM from LIRF, bearing 230 degrees");
    // Far away the distance shows whole miles, 374, where 9.4 NM kept a decimal.
    QTest::newRow("far from it, whole miles") << lirf << 47.5 << 8.7 << QStringLiteral("\u2708 374 NM 155\u00B0")
                                              << QStringLiteral("Aircraft 374 NM from LIRF, bearing 155 degrees");
    // A chart of an airport the index does not hold: the nearest airport, named.
    QTest::newRow("chart's airport unknown") << QStringLiteral("/elsewhere/Airports/KXYZ/ADPYZ2-1.PDF") << 47.3 << 8.5
                                             << QStringLiteral("\u2708 LSZH 9.7 NM 012\u00B0")
                                             << QStringLiteral("Aircraft 9.7 NM from LSZH, bearing 12 degrees");
}

void TestFlightAircraft::itemNamesTheChartsAirport() {
    QFETCH(QString, chart);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, text);
    QFETCH(QString, words);
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    // Three packets ignored, so the tool tip's second line is in the plural.
    feed.ignored = 3;
    const auto window = makeWindow(&feed, chart);
    feed.sendPosition(latitude, longitude);
    QCOMPARE(item()->text(), text);
    QCOMPARE(item()->accessibleName(), words);
    // shownToolTip reads the tip as Qt would show it, so the check holds for rich or plain text;
    // on failure the raw tip is printed.
    QVERIFY2(shownToolTip(*item()).startsWith(QStringLiteral("FlightGear (XGPS from 127.0.0.1)\n3 packets ignored")),
             qPrintable(item()->toolTip()));
}

void TestFlightAircraft::theChartViewerDrawsTheAircraftAlongItsHeadingElseItsTrack() {
    FakeAircraftFeed feed;
    // No airport index is loaded here: the mark handed to the viewer does not depend on one.
    AircraftState state;
    state.latitude = 41.9;
    state.longitude = 12.4;
    state.trackDeg = 240.0;
    feed.send(state);
    // A window made after a position gives it to its viewer at once.
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    // The mark holds latitude, longitude, direction and a flag; with only a track of 240 the
    // direction is the track.
    QCOMPARE(m_viewer->aircraft, (AircraftMark{41.9, 12.4, 240.0, false}));
    state.latitude = 41.95;
    state.headingDeg = 250.0;
    // The flag passed with this position comes through as the mark's last field, and a heading of
    // 250 wins over the track of 240.
    feed.send(state, true);
    QCOMPARE(m_viewer->aircraft, (AircraftMark{41.95, 12.4, 250.0, true}));
    state.trackDeg.reset();
    state.headingDeg.reset();
    feed.send(state);
    // With neither heading nor track the mark keeps the position but has no direction.
    QCOMPARE(m_viewer->aircraft, (AircraftMark{41.95, 12.4, std::nullopt, false}));
}

void TestFlightAircraft::staleDimsTheItem() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    feed.sendPosition(41.9, 12.4);
    const QColor fresh = item()->palette().color(QPalette::ButtonText);
    // Waiting a full minimum interval keeps the throttle from holding back the next position.
    QTest::qWait(AircraftItem::MinimumIntervalMs);
    // A position sent with the flag: the item stays visible but reads no position and changes its
    // button text colour.
    feed.sendPosition(41.9, 12.4, true);
    QCOMPARE(item()->text(), QStringLiteral("\u2708 no position"));
    QCOMPARE(item()->accessibleName(), QStringLiteral("Aircraft has no position"));
    QVERIFY(item()->isVisible());
    QVERIFY(item()->palette().color(QPalette::ButtonText) != fresh);
}

void TestFlightAircraft::aBurstShowsAtMostTenTimesASecondAndEndsOnTheNewest() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    int refreshes = 0;
    connect(item(), &AircraftItem::refreshed, this, [&refreshes] { ++refreshes; });
    QElapsedTimer clock;
    clock.start();
    // 300 positions over about 300 ms, each nearer to LIRF; the last 9.4 NM out.
    for (int i = 299; i >= 0; --i) {
        feed.sendPosition(41.9 + i * 0.01, 12.4);
        QTest::qWait(1);
    }
    // QTRY waits for a held-back newest position to show after the loop ends.
    QTRY_COMPARE(item()->text(), QStringLiteral("\u2708 9.4 NM 230\u00B0"));
    const qint64 elapsed = clock.elapsed();
    // The first shows at once, then one at most for each 100 ms begun.
    QVERIFY2(refreshes <= 2 + elapsed / AircraftItem::MinimumIntervalMs,
             qPrintable(QStringLiteral("%1 in %2 ms").arg(refreshes).arg(elapsed)));
    // At least the first position and the final newest one must have shown.
    QVERIFY(refreshes >= 2);
}

void TestFlightAircraft::theToolTipFollowsTheSourceAndIgnoredCountAtTheSamePlace() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    feed.sendPosition(41.9, 12.4);
    // Only the ignored count changes; the same position sent again still has to update the tip.
    feed.ignored = 1;
    feed.sendPosition(41.9, 12.4);
    QTRY_VERIFY2(shownToolTip(*item()).startsWith(QStringLiteral("FlightGear (XGPS from 127.0.0.1)\n1 packet ignored")),
                 qPrintable(item()->toolTip()));
    feed.sendPosition(41.9, 12.4, false, "X-Plane 12 (RREF from 127.0.0.1)");
    QTRY_VERIFY2(shownToolTip(*item()).startsWith(QStringLiteral("X-Plane 12 (RREF from 127.0.0.1)\n1 packet ignored")),
                 qPrintable(item()->toolTip()));
    // A name from the network shows as it was sent, never as rich text.
    feed.sendPosition(41.9, 12.4, false, "<img src=\"file:///etc/passwd\"> (XGPS from 127.0.0.1)");
    // Read as rich text the img tag would not appear as written, so matching the literal tag shows
    // the name is kept as plain text.
    QTRY_VERIFY2(shownToolTip(*item()).startsWith(
                     QStringLiteral("<img src=\"file:///etc/passwd\"> (XGPS from 127.0.0.1)\n1 packet ignored")),
                 qPrintable(item()->toolTip()));
    QCOMPARE(item()->text(), QStringLiteral("\u2708 9.4 NM 230\u00B0"));
}

void TestFlightAircraft::theNewestPositionShowsWhenTheWindowComesBackFromTheTray() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    feed.sendPosition(41.9, 12.4);
    // The two positions that follow arrive while the window is hidden.
    window->hideWindow();
    feed.sendPosition(47.5, 8.7);
    feed.sendPosition(47.5, 8.7, true);
    window->showAndActivate();
    // Only the newest, flagged position shows on return, in the text and in the mark given to the
    // viewer.
    QTRY_COMPARE(item()->text(), QStringLiteral("\u2708 no position"));
    QCOMPARE(m_viewer->aircraft, (AircraftMark{47.5, 8.7, std::nullopt, true}));
}

void TestFlightAircraft::nearestListsAirportsWithTheirCharts() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    feed.sendPosition(41.9, 12.4);
    QTest::mouseClick(item(), Qt::LeftButton);
    QMenu* nearest = item()->nearestMenu();
    QVERIFY(nearest && nearest->isVisible());
    QStringList airports;
    QList<QStringList> enabled;
    for (QAction* airport : nearest->actions()) {
        airports << airport->text();
        QStringList charts;
        for (QAction* chart : airport->menu()->actions()) {
            if (chart->isEnabled()) {
                charts << chart->text();
            }
        }
        // Each airport's submenu holds seven category actions; only those whose chart file is in
        // the data folder are enabled.
        QCOMPARE(airport->menu()->actions().size(), 7);
        enabled << charts;
    }
    // Nearest first, each as code, name, distance and bearing separated by two spaces.
    QCOMPARE(airports, (QStringList{QStringLiteral("LIRF  ROMA FIUMICINO  9.4 NM 230\u00B0"),
                                    QStringLiteral("LIRA  ROMA CIAMPINO  11 NM 125\u00B0"),
                                    QStringLiteral("LSZH  ZURICH  372 NM 335\u00B0"),
                                    QStringLiteral("LSZF  BIRRFELD  377 NM 333\u00B0")}));
    // LSZH and LSZF have no chart folder, so none of their categories is enabled.
    QCOMPARE(enabled, (QList<QStringList>{{QStringLiteral("AERODROME  DATA"), QStringLiteral("OBSTACLE CHART")},
                                          {QStringLiteral("VISUAL AND I.A.C.")},
                                          {},
                                          {}}));
    nearest->close();
}

void TestFlightAircraft::choosingACategoryShowsItsChartHereOnly() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const QString lirf = m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF"));
    const auto window = makeWindow(&feed, lirf);
    feed.sendPosition(41.9, 12.4);
    item()->openNearest();
    // Index 1 is LIRA, the second nearest; its action 4 is the category whose file is
    // ADPRA5-1.PDF.
    QAction* lira = item()->nearestMenu()->actions().at(1);
    lira->menu()->actions().at(4)->trigger();
    QCOMPARE(m_viewer->opened,
             (QStringList{lirf, m_data.chart(QStringLiteral("LIRA"), QStringLiteral("ADPRA5-1.PDF"))}));
    // A chart chosen from the list does not change the chart on record in the shared values.
    QCOMPARE(m_commands.values.CurrentChartPath, lirf);
    // The item now measures to the airport of the chart shown.
    QCOMPARE(item()->accessibleName(), QStringLiteral("Aircraft 11 NM from LIRA, bearing 125 degrees"));
    item()->nearestMenu()->close();
}

void TestFlightAircraft::theKeyOpensTheNearestList() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed, m_data.chart(QStringLiteral("LIRF"), QStringLiteral("ADPRF1-1.PDF")));
    feed.sendPosition(41.9, 12.4);
    // The window must be active for the key click to reach its shortcut.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(item()->nearestMenu() && item()->nearestMenu()->isVisible());
    QVERIFY(shownToolTip(*item()).endsWith(QStringLiteral("Nearest airports: Ctrl+L")));
    item()->nearestMenu()->close();
}

QTEST_MAIN(TestFlightAircraft)
#include "test_flight_aircraft.moc"
