/*
 * Runs the real main window and in-flight window under the real lifecycle, with Qt chart viewers
 * from one shared viewer session and fakes for tray, sounds, printing, links and questions. Road
 * builds each window when the lifecycle asks, and the tests act as a user would: look up LIRF,
 * pick a chart, link, then trigger the in-flight action mnuNuovaProc or mnuAeroporto.
 */
#include "../main/MainWindowFixture.h"

#include "app/WindowLifecycle.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowStacking.h"
#include "tests/support/ChartViewProbe.h"
#include "ui/flight/FrmFS9.h"
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

// The whole road with the real main window and the real in-flight window over fake services.
class Road : public WindowFactory {
public:
    // Members are built in declaration order and lifecycle comes last, so every service the
    // factory hands to windows exists before it and is destroyed after it.
    Road() : lifecycle(*this, [this] { ++programEnds; }) { ProgramLook::install(); }

    ManagedWindow* loadMain(WindowCommands& commands) override {
        return new FrmMain(commands, {questions, sounds, printer, urls, qtViewers(viewerSession)},
                           {program.path(), program.path()});
    }
    ManagedWindow* loadFlight(WindowCommands& commands) override {
        return new FrmFS9(commands, {tray, stacking, questions, qtViewers(viewerSession)});
    }

    FrmMain* main() const { return dynamic_cast<FrmMain*>(lifecycle.mainWindow()); }
    FrmFS9* flight() const { return dynamic_cast<FrmFS9*>(lifecycle.flightWindow()); }
    QRadioButton* option(int i) const { return main()->controls().option(i); }

    // Start, look up LIRF, choose a chart and link to the in-flight window with "&Link to FS".
    void linkWithChart(int category) {
        lifecycle.start();
        QTest::keyClicks(main()->controls().txtIcao(), QStringLiteral("lirf"));
        QTest::mouseClick(main()->controls().cmdElabora, Qt::LeftButton);
        QRadioButton* chosen = option(category);
        // Presses 8 pixels in from the button's left edge at mid-height, not at its centre, the
        // default spot of QTest::mouseClick.
        QTest::mouseClick(chosen, Qt::LeftButton, {}, QPoint(8, chosen->height() / 2));
        QTest::mouseClick(main()->controls().cmdLink, Qt::LeftButton);
    }
    // Finds the in-flight window's action by object name and triggers it as its menu would.
    void choose(const char* menuItem) { flight()->findChild<QAction*>(QLatin1String(menuItem))->trigger(); }

    ProgramDir program;
    FakeQuestionBox questions;
    FakeSoundPlayer sounds;
    FakeWindowPrinter printer;
    FakeUrlOpener urls;
    FakeTrayService tray;
    FakeWindowStacking stacking;
    int programEnds = 0;
    ViewerSession viewerSession;
    WindowLifecycle lifecycle;
};

class TestFlightWithMain : public QObject {
    Q_OBJECT

private slots:
    void linkShowsTheChartOfTheMainWindow();
    void anotherProcedureShowsTheMainWindowAsItWasLeft_data();
    void anotherProcedureShowsTheMainWindowAsItWasLeft();
    void newAirportGivesAFreshMainWindow();
};

void TestFlightWithMain::linkShowsTheChartOfTheMainWindow() {
    Road road;
    road.linkWithChart(1);

    // The main window's load at start read 0 and set ReturnFlag to 1.
    QCOMPARE(road.lifecycle.shared().ReturnFlag, qint16(1));
    // The option chosen in the main window became the chart on record.
    QCOMPARE(road.lifecycle.shared().CurrentChartPath, road.program.lirfChart(1));
    QVERIFY(!road.main()->isVisible());
    FrmFS9* flight = road.flight();
    QVERIFY(flight && flight->isVisible());
    auto* viewer = flight->findChild<QtPdfViewer*>(QStringLiteral("openPDF2"));
    QCOMPARE(viewer->documentPath(), road.program.lirfChart(1));
    // QTRY_COMPARE retries, since the page count may not be ready as soon as the document path is
    // set.
    QTRY_COMPARE(ChartViewProbe(viewer).pageCount(), 1);
    QCOMPARE(road.tray.iconCount, 1);
}

void TestFlightWithMain::anotherProcedureShowsTheMainWindowAsItWasLeft_data() {
    QTest::addColumn<int>("category");
    QTest::addColumn<bool>("option0Selected");
    QTest::newRow("aerodrome data (option 0)") << 0 << true;
    QTest::newRow("aerodrome chart (option 1)") << 1 << false;
}

void TestFlightWithMain::anotherProcedureShowsTheMainWindowAsItWasLeft() {
    QFETCH(int, category);
    QFETCH(bool, option0Selected);

    Road road;
    road.linkWithChart(category);
    QPointer<FrmMain> main = road.main();
    const QString airportName = main->controls().slot(1)->text();
    QVERIFY(!airportName.isEmpty());
    // Moved away from the centre: a load would centre it again.
    main->move(33, 44);
    const QPoint leftAt = main->pos();
    const qsizetype soundsBefore = road.sounds.played.size();

    road.choose("mnuNuovaProc");
    // Deferred deletions run now, so a main window unloaded with deleteLater would already be gone
    // and its QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The same object comes back shown, where it was moved, with no sounds of a fresh load and
    // with its airport still looked up.
    QCOMPARE(road.main(), main.data());
    QVERIFY(main->isVisible());
    QCOMPARE(main->pos(), leftAt);
    QCOMPARE(road.sounds.played.size(), soundsBefore);
    QCOMPARE(main->controls().slot(1)->text(), airportName);
    // Chart options are unchecked afterwards; only option 0 stays checked, and only when it was
    // the one chosen.
    QCOMPARE(road.option(0)->isChecked(), option0Selected);
    for (int i = 1; i <= 6; ++i)
        QVERIFY2(!road.option(i)->isChecked(), qPrintable(QString::number(i)));
    QVERIFY(!main->controls().txtIcao()->isEnabled());
    QVERIFY(!road.flight());
    // The in-flight window is gone with its tray icon, and ReturnFlag keeps the 1 set at start.
    QCOMPARE(road.tray.iconCount, 0);
    QCOMPARE(road.lifecycle.shared().ReturnFlag, qint16(1));
}

void TestFlightWithMain::newAirportGivesAFreshMainWindow() {
    Road road;
    road.linkWithChart(1);
    QPointer<FrmMain> first = road.main();
    const qsizetype soundsBefore = road.sounds.played.size();

    road.choose("mnuAeroporto");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The old main window was deleted, not reused.
    QVERIFY(first.isNull());
    FrmMain* main = road.main();
    QVERIFY(main && main->isVisible());
    // The return layout: nothing of the airport, no MANAGEMENT frame, the entry box ready.
    QCOMPARE(main->controls().slot(1)->text(), QString());
    QVERIFY(!main->controls().Frame3->isVisible());
    QVERIFY(main->controls().txtIcao()->isEnabled());
    QCOMPARE(main->controls().txtIcao()->text(), QString());
    // The fresh load plays three sounds.
    QCOMPARE(road.sounds.played.size(), soundsBefore + 3);
    // New Airport set ReturnFlag to 1; the fresh main window's load read it and set it to 0.
    QCOMPARE(road.lifecycle.shared().ReturnFlag, qint16(0));
    QCOMPARE(road.lifecycle.shared().CurrentIcao, QStringLiteral("LIRF"));
    QCOMPARE(road.lifecycle.shared().CurrentChartPath, road.program.lirfChart(1));
    QCOMPARE(road.tray.iconCount, 0);

    // Linking again from the fresh window leaves exactly one icon and opens the same chart.
    QTest::keyClicks(main->controls().txtIcao(), QStringLiteral("LSZH"));
    QTest::mouseClick(main->controls().cmdElabora, Qt::LeftButton);
    // The link goes through the lifecycle directly, not through cmdLink.
    road.lifecycle.linkToFs();
    QCOMPARE(road.tray.iconCount, 1);
    QCOMPARE(road.flight()->findChild<QtPdfViewer*>(QStringLiteral("openPDF2"))->documentPath(),
             road.program.lirfChart(1));
}

QTEST_MAIN(TestFlightWithMain)
#include "test_flight_with_main.moc"
