// The aircraft item and the nearest airports in the main window, over a fake feed.
#include "AircraftFixture.h"

#include "airport/lookup/Slots.h"
#include "fakes/FakeAircraftFeed.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeSoundPlayer.h"
#include "fakes/FakeUrlOpener.h"
#include "fakes/FakeWindowCommands.h"
#include "fakes/FakeWindowPrinter.h"
#include "ui/aircraft/AircraftItem.h"
#include "ui/main/FrmMain.h"
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <memory>

class TestMainAircraft : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { ProgramLook::install(); }
    void nothingShowsWithoutAFeed();
    void itemFollowsTheChartShown();
    void aPositionThatCameWhileHiddenShowsWithTheWindow();
    void choosingAnAirportTypesAndLooksItUp();
    void choosingAnAirportAfterALookupCleansFirst_data();
    void choosingAnAirportAfterALookupCleansFirst();

private:
    std::unique_ptr<FrmMain> makeWindow(AircraftFeed* feed);
    AircraftItem* item() const { return m_viewer ? qobject_cast<AircraftItem*>(m_viewer->barItem) : nullptr; }

    AircraftDataFolder m_data;
    FakeWindowCommands m_commands;
    FakeQuestionBox m_questions;
    FakeSoundPlayer m_sounds;
    FakeWindowPrinter m_printer;
    FakeUrlOpener m_urls;
    ItemViewer* m_viewer = nullptr;
};

std::unique_ptr<FrmMain> TestMainAircraft::makeWindow(AircraftFeed* feed) {
    m_commands.values = SharedValues();
    ViewerFactory viewers = [this](QWidget* parent, int) {
        m_viewer = new ItemViewer(parent);
        return static_cast<PdfViewer*>(m_viewer);
    };
    auto window =
        std::make_unique<FrmMain>(m_commands, FrmMainServices{m_questions, m_sounds, m_printer, m_urls, viewers, feed},
                                  FrmMainFolders{m_data.path(), m_data.path()});
    window->show();
    return window;
}

void TestMainAircraft::nothingShowsWithoutAFeed() {
    const auto window = makeWindow(nullptr);
    QVERIFY(!window->findChild<AircraftItem*>());
    QVERIFY(!m_viewer->barItem);
    QVERIFY(!m_viewer->barVisible);
}

void TestMainAircraft::itemFollowsTheChartShown() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed);
    QVERIFY(!m_viewer->barVisible);
    QVERIFY(item()->isHidden());
    feed.sendPosition(41.9, 12.4);
    // The page bar that holds the item shows from the first position on, whenever the viewer
    // does; no chart yet: the nearest airport.
    QVERIFY(m_viewer->barVisible);
    QVERIFY(!item()->isHidden());
    QCOMPARE(item()->text(), QStringLiteral("\u2708 LIRF 9.4 NM 230\u00B0"));

    window->controls().txtIcao()->setText(QStringLiteral("LIRA"));
    window->controls().cmdElabora->click();
    QVERIFY(item()->isVisible());
    window->controls().option(4)->click();
    QCOMPARE(m_viewer->opened.last(), m_data.chart(QStringLiteral("LIRA"), QStringLiteral("ADPRA5-1.PDF")));
    QCOMPARE(item()->text(), QStringLiteral("\u2708 11 NM 125\u00B0"));
    QCOMPARE(item()->accessibleName(), QStringLiteral("Aircraft 11 NM from LIRA, bearing 125 degrees"));

    // Cleaned: no chart, the nearest again.
    window->controls().cmdClean->click();
    QCOMPARE(item()->text(), QStringLiteral("\u2708 LIRF 9.4 NM 230\u00B0"));
}

void TestMainAircraft::aPositionThatCameWhileHiddenShowsWithTheWindow() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed);
    // The in-flight window shows instead; the first position comes meanwhile.
    window->hide();
    feed.sendPosition(41.9, 12.4);
    window->show();
    QVERIFY(m_viewer->barVisible);
    QVERIFY(!item()->isHidden());
    QCOMPARE(item()->text(), QStringLiteral("\u2708 LIRF 9.4 NM 230\u00B0"));
    QCOMPARE(m_viewer->aircraft, (AircraftMark{41.9, 12.4, std::nullopt, false}));
}

void TestMainAircraft::choosingAnAirportTypesAndLooksItUp() {
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed);
    feed.sendPosition(41.9, 12.4);
    // At the start the viewer and its page bar are hidden: the key opens the list.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_L, Qt::ControlModifier);
    QVERIFY(item()->nearestMenu() && item()->nearestMenu()->isVisible());
    QAction* lira = item()->nearestMenu()->actions().at(1);
    QCOMPARE(lira->text(), QStringLiteral("LIRA  ROMA CIAMPINO  11 NM 125\u00B0"));
    QVERIFY(lira->isEnabled());
    lira->trigger();
    QCOMPARE(window->controls().txtIcao()->text(), QStringLiteral("LIRA"));
    QCOMPARE(m_commands.values.CurrentIcao, QStringLiteral("LIRA"));
    QVERIFY(!window->controls().txtIcao()->isEnabled());
    item()->nearestMenu()->close();
}

// Whatever the window shows, an airport chosen in the list is what Clean and a lookup of it by hand
// would show: its data alone and its categories, with the option chosen before still checked (Clean
// leaves the options as they are) and no chart opened.
void TestMainAircraft::choosingAnAirportAfterALookupCleansFirst_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("option");
    QTest::newRow("LIRA's visual approach chart shown") << QStringLiteral("LIRA") << 4;
    QTest::newRow("LIRA looked up, no chart chosen") << QStringLiteral("LIRA") << -1;
    QTest::newRow("an unknown code looked up") << QStringLiteral("ZZZZ") << -1;
}

void TestMainAircraft::choosingAnAirportAfterALookupCleansFirst() {
    QFETCH(QString, typed);
    QFETCH(int, option);
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(m_data.airportsFile()));
    const auto window = makeWindow(&feed);
    feed.sendPosition(41.9, 12.4);
    const FrmMainControls& controls = window->controls();
    controls.txtIcao()->setText(typed);
    controls.cmdElabora->click();
    if (option >= 0) {
        controls.option(option)->click();
        QCOMPARE(m_viewer->opened.size(), 1);
    }
    QCOMPARE(controls.slot(Slots::runwaySlot(0, 0))->text(),
             typed == QStringLiteral("LIRA") ? QStringLiteral("15") : QString());

    item()->openNearest();
    QAction* lirf = item()->nearestMenu()->actions().at(0);
    QCOMPARE(lirf->text(), QStringLiteral("LIRF  ROMA FIUMICINO  9.4 NM 230\u00B0"));
    QVERIFY(lirf->isEnabled());
    lirf->trigger();
    item()->nearestMenu()->close();

    QCOMPARE(controls.txtIcao()->text(), QStringLiteral("LIRF"));
    QVERIFY(!controls.txtIcao()->isEnabled());
    QVERIFY(!controls.cmdElabora->isEnabled());
    QCOMPARE(m_commands.values.CurrentIcao, QStringLiteral("LIRF"));
    QCOMPARE(controls.slot(Slots::Name)->text(), QStringLiteral("ROMA FIUMICINO"));
    QCOMPARE(controls.slot(Slots::Latitude)->text(), QStringLiteral("N41 48.0"));
    // LIRA's runway went with Clean; LIRF has none.
    QCOMPARE(controls.slot(Slots::runwaySlot(0, 0))->text(), QString());
    QCOMPARE(controls.slot(Slots::runwaySlot(0, 2))->text(), QString());
    QVERIFY(controls.Frame6->isVisible());
    QVERIFY(m_viewer->isVisible());
    for (int i = 0; i < 7; ++i) {
        QVERIFY2(controls.option(i)->isChecked() == (i == option), qPrintable(QString::number(i)));
    }
    QCOMPARE(m_viewer->opened.size(), option >= 0 ? 1 : 0);
    // No chart of LIRF is shown: the item names the nearest airport.
    QTRY_COMPARE(item()->text(), QStringLiteral("\u2708 LIRF 9.4 NM 230\u00B0"));
}

QTEST_MAIN(TestMainAircraft)
#include "test_main_aircraft.moc"
