/*
 * Drives the in-flight window FrmFS9 through FlightHarness, which starts and links the program and
 * exposes fakes for the tray, window stacking and question box, plus a recording viewer. Each test
 * builds its own harness or its own fakes, so no state carries from one slot to the next. Most
 * tests start from startAndLink, then minimise the window, trigger menu commands or send tray
 * events, and check visibility, tray icon counts and the shared values. Commands are found either
 * by object name on the window or by caption in the menu handed to the tray. Checks that depend on
 * windows being unloaded run after FlightHarness::deleteUnloaded.
 */
#include "FlightHarness.h"

#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "fakes/FakeWindowCommands.h"
#include "tests/support/ChartViewProbe.h"
#include "ui/Twips.h"
#include "ui/main/ProgramLook.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

namespace {

// Finds a command by its object name among all the window's descendants; returns null when no
// action has that name.
QAction* menuItem(QWidget* window, const char* name) {
    return window->findChild<QAction*>(QLatin1String(name));
}

// The command of that caption in the menu the window handed to the tray, or null.
QAction* trayMenuItem(const FakeTrayService& tray, const QString& caption) {
    // A tray that was never handed a menu has no items, so every lookup yields null.
    if (!tray.menu)
        return nullptr;
    for (QAction* action : tray.menu->actions()) {
        // The caption must match exactly, including the '&' mnemonic, so callers pass "&Restore"
        // and not "Restore".
        if (action->text() == caption)
            return action;
    }
    return nullptr;
}

} // namespace

// One slot per behaviour of the in-flight window: layout, menu, load order, centring, close
// handling, minimising to the tray and tray events.
class TestFrmFS9 : public QObject {
    Q_OBJECT

private slots:
    void layoutFollowsItsTable();
    void menuItemsInDisplayOrder();
    void loadRunsInOrderBeforeTheFirstShow();
    void loadCentresByOuterSizeWithoutClamping();
    void centredPositionIsNotClamped_data();
    void centredPositionIsNotClamped();
    void linkBeforeAnyChartOpensAnEmptyPath();

    void theProgramsViewerShowsAnEmptyViewForAnEmptyPath();

    void whereEachCommandLeads_data();
    void whereEachCommandLeads();
    void newAirportKeepsSharedValues();
    void newAirportThenLinkLeavesExactlyOneIcon();

    void closeRequestsByOrigin_data();
    void closeRequestsByOrigin();
    void closeFromTheFrameLeavesTheWindowAsItWas();

    void minimiseWithATrayHidesAtOnce();
    void minimiseWithoutATrayStaysOnTheTaskbar();
    void rightClickOnAHiddenWindowOpensTheMenuOnly();
    void otherTrayEventsBringTheWindowForwardButNeverShowIt();
};

// Checks the converted twip geometry: at 15 twips to the pixel, 7590 x 9390 becomes 506 x 626, and
// Picture1's -120, 7695 x 9495 becomes -8, 513 x 633.
void TestFrmFS9::layoutFollowsItsTable() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();
    // The rectangles below are in pixels at 96 dpi, 15 twips to the pixel.
    QCOMPARE(Twips::screenDpi(), 96.0);

    QCOMPARE(window->objectName(), QStringLiteral("frmFS9"));
    QCOMPARE(window->windowTitle(), QStringLiteral("SKYFOLIO VERS. 5.0 - THE AERONAUTICAL CHARTS ALWAYS WITH YOU "));
    // The length is checked as well as the text, so the trailing space in the caption must be
    // kept.
    QCOMPARE(window->windowTitle().size(), 61);
    QVERIFY(!window->windowIcon().isNull());
    // A normal window: it can be minimised (a tool window could not).
    QCOMPARE(window->windowType(), Qt::Window);
    QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

    // Client area 7590 x 9390 twips below the menu bar.
    QWidget* client = window->centralWidget();
    // The client area is compared against whole pixels, which only holds at the 96 dpi checked
    // just above.
    QCOMPARE(client->size(), QSize(506, 626));
    QCOMPARE(client->y(), window->menuBar()->height());
    QCOMPARE(client->palette().color(QPalette::Window), window->palette().color(QPalette::Active, QPalette::Highlight));

    // Picture1 at -120, -120, 7695 x 9495 twips in the client area; openPDF2 at 120, 120,
    // 7575 x 9855 twips in Picture1.
    auto* picture = window->findChild<QWidget*>(QStringLiteral("Picture1"));
    QVERIFY(picture);
    QCOMPARE(picture->parentWidget(), client);
    QCOMPARE(picture->geometry(), QRect(-8, -8, 513, 633));
    QCOMPARE(picture->palette().color(QPalette::Window), window->palette().color(QPalette::ButtonText));
    QVERIFY(picture->autoFillBackground());
    auto* viewer = window->findChild<QWidget*>(QStringLiteral("openPDF2"));
    QVERIFY(viewer);
    QCOMPARE(viewer->parentWidget(), picture);
    // openPDF2 at 120 twips inside Picture1 gives 8 pixels; Picture1 sits at -8, so the two
    // offsets cancel, as the next check confirms.
    QCOMPARE(viewer->geometry(), QRect(8, 8, 505, 657));
    // The viewer starts at the client area's corner.
    QCOMPARE(viewer->mapTo(client, QPoint(0, 0)), QPoint(0, 0));
    // The widget found by name must be the same object the harness records calls on; otherwise the
    // later call checks would watch a different viewer.
    QCOMPARE(viewer, static_cast<QWidget*>(harness.viewer()));
    QCOMPARE(viewer->palette().color(QPalette::Window), window->palette().color(QPalette::Window));
}

void TestFrmFS9::menuItemsInDisplayOrder() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();

    // The menu bar holds one entry only; every command lives under that single menu.
    const QList<QAction*> bar = window->menuBar()->actions();
    QCOMPARE(bar.size(), 1);
    QMenu* apps = window->appsMenu();
    QCOMPARE(bar.first(), apps->menuAction());
    QCOMPARE(apps->objectName(), QStringLiteral("mApps"));
    QCOMPARE(apps->title(), QStringLiteral("&Change or Exit"));

    const QStringList expected{"mnuAeroporto &New Airport", "mnuNuovaProc &Another Procedure", "mnuProcScelta &Restore",
                               "mSpazio -", "mPopExit &Exit"};
    QStringList actual;
    for (QAction* action : apps->actions()) {
        // Each entry is recorded as object name plus caption, and a separator as "-", so one
        // comparison checks both the names and the order.
        actual << action->objectName() + ' ' + (action->isSeparator() ? QStringLiteral("-") : action->text());
        // Every item must start visible, enabled and unchecked, and none may have a shortcut.
        QVERIFY(action->isVisible() && action->isEnabled() && !action->isChecked());
        QVERIFY(action->shortcut().isEmpty());
    }
    QCOMPARE(actual, expected);
}

void TestFrmFS9::loadRunsInOrderBeforeTheFirstShow() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();

    // adds counts tray additions while iconCount counts icons present; both being 1 means the load
    // added the icon exactly once.
    QCOMPARE(harness.tray.adds, 1);
    QCOMPARE(harness.tray.iconCount, 1);
    QCOMPARE(harness.tray.tip, QStringLiteral("Key right for menu"));
    QCOMPARE(harness.tray.menu.data(), window->appsMenu());
    QCOMPARE(harness.tray.icon.cacheKey(), window->windowIcon().cacheKey());

    // The icon is added before the chart is opened, and the page bar follows the chart.
    RecordingViewer* viewer = harness.viewer();
    // The chart is opened before the page bar is set up, and the chart path comes from the shared
    // values that startAndLink set.
    QCOMPARE(viewer->calls, QStringList({"open /charts/LIRF/ADPRF2-1.PDF", "bar 1"}));
    // The viewer recorded one tray icon at the moment it opened the chart, which proves the icon
    // came first.
    QCOMPARE(viewer->iconsWhenOpened, 1);

    // Stay-on-top is asked for during the load, before the window is shown.
    QCOMPARE(harness.stacking.topMostCalls.size(), std::size_t(1));
    const FakeWindowStacking::TopMostCall& call = harness.stacking.topMostCalls.front();
    QCOMPARE(call.window.data(), static_cast<QWidget*>(window));
    QVERIFY(call.flag != 0);
    // windowShown records whether the window was visible at the time of the call; false means
    // stay-on-top was requested before the first show.
    QVERIFY(!call.windowShown);
    QVERIFY(window->isVisible());
    // The main window is hidden once the in-flight window is up.
    QVERIFY(!harness.main()->isVisible());
}

// Centres on the frame geometry, not the client size, and the position is not clamped to the
// screen.
void TestFrmFS9::loadCentresByOuterSizeWithoutClamping() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();

    // Centred by the outer size, frame included, once the frame is known.
    const QRect screen = window->screen()->geometry();
    const QRect outer = window->frameGeometry();
    // The frame must differ from the client size; otherwise this test could not tell the two ways
    // of centring apart.
    QVERIFY(outer.size() != window->size());
    // A tolerance of half a pixel allows for the rounding of an odd difference, for example (1024
    // - 651) / 2 = 186.5.
    QVERIFY(qAbs(outer.left() - screen.left() - (screen.width() - outer.width()) / 2.0) <= 0.5);
    QVERIFY(qAbs(outer.top() - screen.top() - (screen.height() - outer.height()) / 2.0) <= 0.5);

    // Every load centres again, wherever the user moved the window.
    window->move(10, 10);
    harness.lifecycle.anotherProcedure();
    harness.lifecycle.linkToFs();
    // The window is looked up again because the old one may have been unloaded and replaced by
    // another procedure.
    QCOMPARE(harness.flight()->frameGeometry().topLeft(), outer.topLeft());
}

// Expected positions are (screen size - outer size) / 2 added to the screen origin; 1280 x 1024
// with 510 x 650 gives 385, 187.
void TestFrmFS9::centredPositionIsNotClamped_data() {
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("fits the screen") << QRect(0, 0, 1280, 1024) << QSize(510, 650) << QPoint(385, 187);
    // 1280 - 511 = 769 and 1024 - 651 = 373 halve to 384.5 and 186.5, and both end as 385, 187, so
    // a half rounds upward.
    QTest::newRow("odd difference keeps its half pixel to the end")
        << QRect(0, 0, 1280, 1024) << QSize(511, 651) << QPoint(385, 187);
    // (600 - 700) / 2 = -50: a window taller than the screen gets a negative top and is not pulled
    // back onto the screen.
    QTest::newRow("taller than the screen overhangs the top")
        << QRect(0, 0, 800, 600) << QSize(510, 700) << QPoint(145, -50);
    QTest::newRow("larger than the screen overhangs the corner")
        << QRect(0, 0, 400, 300) << QSize(510, 700) << QPoint(-55, -200);
    // The screen's origin is added: 1280 + (1024 - 510) / 2 = 1537, and (768 - 650) / 2 = 59.
    QTest::newRow("second screen") << QRect(1280, 0, 1024, 768) << QSize(510, 650) << QPoint(1537, 59);
}

void TestFrmFS9::centredPositionIsNotClamped() {
    QFETCH(QRect, screen);
    QFETCH(QSize, outer);
    QFETCH(QPoint, expected);
    // Calls the pure helper directly with 96 dpi, so no window or real screen is needed.
    QCOMPARE(Twips::centredPosition(screen, outer, 96.0), expected);
}

// Links without choosing a chart first, so the viewer is asked to open an empty path, recorded as
// "open " with its trailing space.
void TestFrmFS9::linkBeforeAnyChartOpensAnEmptyPath() {
    FlightHarness harness;
    harness.lifecycle.start();
    harness.lifecycle.linkToFs();

    QVERIFY(harness.flight()->isVisible());
    QCOMPARE(harness.viewer()->calls, QStringList({"open ", "bar 1"}));
    QCOMPARE(harness.tray.iconCount, 1);
}

// Uses the program's real Qt viewer through qtViewers instead of the harness's recording viewer,
// to see what an empty path really shows.
void TestFrmFS9::theProgramsViewerShowsAnEmptyViewForAnEmptyPath() {
    FakeTrayService tray;
    FakeWindowStacking stacking;
    FakeQuestionBox questions;
    FakeWindowCommands commands;
    ProgramLook::install();
    ViewerSession viewerSession;
    // Building the window by hand from fakes leaves no harness around; it is the viewer's state
    // alone that is checked here.
    FrmFS9 window(commands, {tray, stacking, questions, qtViewers(viewerSession)});
    window.show();

    auto* viewer = window.findChild<QtPdfViewer*>(QStringLiteral("openPDF2"));
    QVERIFY(viewer);
    QCOMPARE(viewer->documentPath(), QString());
    // An empty path leaves the view with no pages, yet the page bar stays visible.
    QCOMPARE(ChartViewProbe(viewer).pageCount(), 0);
    QVERIFY(viewer->findChild<QWidget*>(QStringLiteral("pageBar"))->isVisible());
}

// Which menu command a row of whereEachCommandLeads triggers; ExitYes and ExitNo differ only in
// the answer the question box gives.
enum class Command { NewAirport, AnotherProcedure, Restore, ExitYes, ExitNo };
// Expected end state of the in-flight window after the command.
enum class Flight { Unloaded, ShownNormal, HiddenMinimised };
// Expected end state of the main window after the command.
enum class Main { Reloaded, ShownAsLeft, Hidden };

void TestFrmFS9::whereEachCommandLeads_data() {
    QTest::addColumn<Command>("command");
    QTest::addColumn<Flight>("flight");
    QTest::addColumn<Main>("main");
    QTest::addColumn<int>("icons");
    QTest::addColumn<qint16>("returnFlag");
    QTest::addColumn<int>("programEnds");

    // Each row starts from a minimised (so hidden) in-flight window. The stand-in main window leaves
    // ReturnFlag alone, so it is 0 after start and any 1 was written by the in-flight window's command.
    QTest::newRow("New Airport") << Command::NewAirport << Flight::Unloaded << Main::Reloaded << 0 << qint16(1) << 0;
    QTest::newRow("Another Procedure") << Command::AnotherProcedure << Flight::Unloaded << Main::ShownAsLeft << 0
                                       << qint16(1) << 0;
    // Restore brings the window back shown and normal, keeps the icon, and leaves ReturnFlag at 0.
    QTest::newRow("Restore") << Command::Restore << Flight::ShownNormal << Main::Hidden << 1 << qint16(0) << 0;
    // Exit answered Yes ends the program once, and the icon must already be gone when it ends.
    QTest::newRow("Exit, answered Yes") << Command::ExitYes << Flight::HiddenMinimised << Main::Hidden << 0 << qint16(0)
                                        << 1;
    QTest::newRow("Exit, answered No") << Command::ExitNo << Flight::HiddenMinimised << Main::Hidden << 1 << qint16(0)
                                       << 0;
}

void TestFrmFS9::whereEachCommandLeads() {
    QFETCH(Command, command);
    QFETCH(Flight, flight);
    QFETCH(Main, main);
    QFETCH(int, icons);
    QFETCH(qint16, returnFlag);
    QFETCH(int, programEnds);

    FlightHarness harness;
    // QPointer turns null when the window is destroyed, which is how the Unloaded rows tell that
    // it was unloaded.
    QPointer<FrmFS9> window = harness.startAndLink();
    QPointer<StandInMain> firstMain = harness.main();
    // Minimising with a tray hides the window, so every row starts from a hidden window that only
    // the tray menu can reach.
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(!window->isVisible());

    // Each command is chosen from the menu the window handed to the tray.
    switch (command) {
    case Command::NewAirport:
        trayMenuItem(harness.tray, QStringLiteral("&New Airport"))->trigger();
        break;
    case Command::AnotherProcedure:
        trayMenuItem(harness.tray, QStringLiteral("&Another Procedure"))->trigger();
        break;
    case Command::Restore:
        trayMenuItem(harness.tray, QStringLiteral("&Restore"))->trigger();
        break;
    case Command::ExitYes:
    case Command::ExitNo:
        // The answer must be set before the trigger, because the question box is consulted while
        // the command runs.
        harness.questions.answer = command == Command::ExitYes;
        trayMenuItem(harness.tray, QStringLiteral("&Exit"))->trigger();
        // The question is asked exactly once, whichever the answer.
        QCOMPARE(harness.questions.shown.size(), 1);
        QCOMPARE(harness.questions.shown.first().title, QStringLiteral("EXIT"));
        QCOMPARE(harness.questions.shown.first().text, QStringLiteral("ARE YOU SURE ?"));
        break;
    }
    // The checks below run after deleteUnloaded; before it an unloaded window could still exist
    // and its QPointer would not yet be null.
    FlightHarness::deleteUnloaded();

    QCOMPARE(harness.tray.iconCount, icons);
    QCOMPARE(harness.lifecycle.shared().ReturnFlag, returnFlag);
    QCOMPARE(harness.programEnds, programEnds);
    if (programEnds)
        QCOMPARE(harness.iconsAtProgramEnd, 0);

    switch (flight) {
    case Flight::Unloaded:
        QVERIFY(window.isNull());
        QVERIFY(!harness.flight());
        break;
    case Flight::ShownNormal:
        QCOMPARE(harness.flight(), window.data());
        QVERIFY(window->isVisible());
        QVERIFY(!window->isMinimized());
        // A restored window must also have been brought to the foreground, and the last such
        // request must be for this window.
        QVERIFY(!harness.stacking.foregroundCalls.empty());
        QCOMPARE(harness.stacking.foregroundCalls.back().data(), static_cast<QWidget*>(window));
        break;
    case Flight::HiddenMinimised:
        QCOMPARE(harness.flight(), window.data());
        QVERIFY(!window->isVisible());
        QVERIFY(window->isMinimized());
        break;
    }

    switch (main) {
    case Main::Reloaded:
        // New Airport replaces the main window: the first one is destroyed, a second is loaded,
        // and it sees ReturnFlag 1 at its load.
        QVERIFY(firstMain.isNull());
        QCOMPARE(harness.mainLoads, 2);
        QCOMPARE(harness.main()->returnFlagAtLoad, qint16(1));
        QVERIFY(harness.main()->isVisible());
        break;
    case Main::ShownAsLeft:
        // Another Procedure shows the same main window again without loading it a second time.
        QCOMPARE(harness.main(), firstMain.data());
        QCOMPARE(harness.mainLoads, 1);
        QVERIFY(firstMain->isVisible());
        break;
    case Main::Hidden:
        QCOMPARE(harness.main(), firstMain.data());
        QVERIFY(!firstMain->isVisible());
        break;
    }
}

// Unloading through New Airport must not clear the airport code or the chart path held in the
// shared values.
void TestFrmFS9::newAirportKeepsSharedValues() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();
    menuItem(window, "mnuAeroporto")->trigger();
    FlightHarness::deleteUnloaded();

    QCOMPARE(harness.lifecycle.shared().CurrentIcao, QStringLiteral("LIRF"));
    QCOMPARE(harness.lifecycle.shared().CurrentChartPath, QStringLiteral("/charts/LIRF/ADPRF2-1.PDF"));
}

// A second link after New Airport must not leave two tray icons: two adds but one icon, with the
// tray now holding the new window's menu.
void TestFrmFS9::newAirportThenLinkLeavesExactlyOneIcon() {
    FlightHarness harness;
    QPointer<FrmFS9> first = harness.startAndLink();
    menuItem(first, "mnuAeroporto")->trigger();
    harness.lifecycle.linkToFs();

    FrmFS9* second = harness.flight();
    QVERIFY(second && second != first && second->isVisible());
    QCOMPARE(harness.tray.iconCount, 1);
    QCOMPARE(harness.tray.adds, 2);
    QCOMPARE(harness.tray.menu.data(), second->appsMenu());

    // Only the fresh window answers the tray, even before the old one is deleted.
    const std::size_t foregroundBefore = harness.stacking.foregroundCalls.size();
    harness.tray.otherEvent();
    QCOMPARE(harness.stacking.foregroundCalls.size(), foregroundBefore + 1);
    QCOMPARE(harness.stacking.foregroundCalls.back().data(), static_cast<QWidget*>(second));

    FlightHarness::deleteUnloaded();
    // Only now is the first window gone; the tray check above ran while it still existed.
    QVERIFY(first.isNull());
}

// Which route a close request takes to reach the window.
enum class CloseRequest { Close, CloseEvent, CloseAllWindows };

void TestFrmFS9::closeRequestsByOrigin_data() {
    QTest::addColumn<CloseRequest>("request");
    // What reaches the window as a close event: its own close() (the title bar's close button and
    // Alt+F4 end there), a close event sent to it, and every window of the program asked to close
    // at once (as when the session ends). None of them is the program's own unload.
    QTest::newRow("close()") << CloseRequest::Close;
    QTest::newRow("a close event") << CloseRequest::CloseEvent;
    QTest::newRow("every window closed at once") << CloseRequest::CloseAllWindows;
}

// Every close that does not come from the program's own unload is refused, so the window stays
// visible, linked and counted.
void TestFrmFS9::closeRequestsByOrigin() {
    QFETCH(CloseRequest, request);
    FlightHarness harness;
    QPointer<FrmFS9> window = harness.startAndLink();

    switch (request) {
    case CloseRequest::Close:
        // close() returns false when the close event was ignored, so the window refused it.
        QVERIFY(!window->close());
        break;
    case CloseRequest::CloseEvent: {
        QCloseEvent event;
        QApplication::sendEvent(window, &event);
        // An ignored event comes back not accepted.
        QVERIFY(!event.isAccepted());
        break;
    }
    case CloseRequest::CloseAllWindows:
        // closeAllWindows returns nothing, so the refusal is seen only in the checks after it.
        QApplication::closeAllWindows();
        break;
    }
    FlightHarness::deleteUnloaded();
    QVERIFY(window && window->isVisible() && !window->isMinimized());
    QCOMPARE(harness.flight(), window.data());
    QCOMPARE(harness.tray.iconCount, 1);
    QCOMPARE(harness.programEnds, 0);

    // Only the program's own unload closes it: "&Another Procedure".
    trayMenuItem(harness.tray, QStringLiteral("&Another Procedure"))->trigger();
    FlightHarness::deleteUnloaded();
    QVERIFY(window.isNull());
}

// A refused close leaves the window in whatever state it had, both when shown and when minimised
// and hidden.
void TestFrmFS9::closeFromTheFrameLeavesTheWindowAsItWas() {
    FlightHarness harness;
    QPointer<FrmFS9> window = harness.startAndLink();

    QVERIFY(!window->close());
    FlightHarness::deleteUnloaded();
    QVERIFY(window && window->isVisible() && !window->isMinimized());

    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(!window->close());
    FlightHarness::deleteUnloaded();
    // The minimised window stays hidden and minimised; the refusal does not restore it.
    QVERIFY(window && !window->isVisible() && window->isMinimized());
    QCOMPARE(harness.tray.iconCount, 1);
    QCOMPARE(harness.programEnds, 0);
}

// With a tray, minimising hides the window at once, and the tray icon stays as the way back.
void TestFrmFS9::minimiseWithATrayHidesAtOnce() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();
    window->setWindowState(Qt::WindowMinimized);
    QVERIFY(!window->isVisible());
    QVERIFY(window->isMinimized());
    QCOMPARE(harness.tray.iconCount, 1);

    // Restore is the way back.
    menuItem(window, "mnuProcScelta")->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

void TestFrmFS9::minimiseWithoutATrayStaysOnTheTaskbar() {
    FlightHarness harness;
    // The tray must be marked unavailable before startAndLink, since the window is built during
    // that call.
    harness.tray.available = false;
    FrmFS9* window = harness.startAndLink();
    window->setWindowState(Qt::WindowMinimized);
    // Without a tray the minimised window stays visible, so it can still be reached from the
    // taskbar.
    QVERIFY(window->isVisible());
    QVERIFY(window->isMinimized());
}

// A right click shows the tray's own menu; the window itself neither shows nor comes to the
// foreground.
void TestFrmFS9::rightClickOnAHiddenWindowOpensTheMenuOnly() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();
    window->setWindowState(Qt::WindowMinimized);
    const std::size_t foregroundBefore = harness.stacking.foregroundCalls.size();

    // The tray opens the menu it was given; the right-button release itself changes nothing.
    harness.tray.rightClick();
    QVERIFY(!window->isVisible());
    QVERIFY(window->isMinimized());
    QCOMPARE(harness.stacking.foregroundCalls.size(), foregroundBefore);
    QCOMPARE(harness.tray.menu.data(), window->appsMenu());
    // The menu is shown by the tray, so the window's copy of the menu is not itself opened.
    QVERIFY(!window->appsMenu()->isVisible());

    // A command chosen from the tray's menu works on the hidden window.
    QAction* restore = trayMenuItem(harness.tray, QStringLiteral("&Restore"));
    QVERIFY(restore);
    restore->trigger();
    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
}

// Any tray event other than a right click asks for the window to come to the foreground, but never
// shows a hidden window.
void TestFrmFS9::otherTrayEventsBringTheWindowForwardButNeverShowIt() {
    FlightHarness harness;
    FrmFS9* window = harness.startAndLink();
    const std::size_t foregroundBefore = harness.stacking.foregroundCalls.size();
    harness.tray.otherEvent();
    QVERIFY(window->isVisible());
    QCOMPARE(harness.stacking.foregroundCalls.size(), foregroundBefore + 1);

    // A hidden window stays hidden and keeps its state until Restore shows it.
    window->setWindowState(Qt::WindowMinimized);
    // On a minimised window the event must not restore it or open the menu.
    harness.tray.otherEvent();
    QVERIFY(!window->isVisible());
    QVERIFY(window->isMinimized());
    QVERIFY(!window->appsMenu()->isVisible());
    QCOMPARE(harness.tray.iconCount, 1);
}

// Builds the QApplication and runs every slot of TestFrmFS9 in the declared order.
QTEST_MAIN(TestFrmFS9)
#include "test_frm_fs9.moc"
