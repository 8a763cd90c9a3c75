// The chart view's page bar in the in-flight window, with a chart that has an outline: every
// control whole inside the window and unsqueezed, the aircraft item too. Run at 100 % and, as a
// second test, with QT_SCALE_FACTOR=1.5.
#include "../main/MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "datatool/PdfJoin.h"
#include "fakes/FakeAircraftFeed.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowCommands.h"
#include "fakes/FakeWindowStacking.h"
#include "ui/aircraft/AircraftItem.h"
#include "ui/flight/FrmFS9.h"
#include "ui/main/ProgramLook.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>

// A single test, meant to be run twice: once at scale 1 and once with QT_SCALE_FACTOR=1.5.
class TestPageBarFits : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsWholeInsideTheWindow();
};

// Builds a two-page chart with an outline in a temporary folder, opens it in an in-flight window,
// and checks each page bar control is whole.
void TestPageBarFits::everyControlIsWholeInsideTheWindow() {
    // Checks the run really uses the scale it was started with; with no QT_SCALE_FACTOR set, the
    // ratio must be 1.
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    // Every file below lives in this folder, which is removed when the test ends.
    QTemporaryDir dir;
    const QString star = dir.filePath(QStringLiteral("star.pdf"));
    const QString sid = dir.filePath(QStringLiteral("sid.pdf"));
    // One page each, so the joined chart has two pages, as the "Page 1 of 2" check later expects.
    ProgramDir::writePdf(star, QStringLiteral("STAR"), 1);
    ProgramDir::writePdf(sid, QStringLiteral("SID"), 1);
    // Two pages, an outline of two long entries.
    PdfJoin join;
    QVERIFY(join.add(star, QStringLiteral("STANDARD ARRIVAL ROUTES RWY 14 AND 16"), false));
    QVERIFY(join.add(sid, QStringLiteral("STANDARD DEPARTURE ROUTES RWY 28 AND 32"), false));
    // In the library folder of LIRF, whose distance the aircraft item shows.
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Airports/LIRF")));
    const QString chart = dir.filePath(QStringLiteral("Airports/LIRF/ADPRF4-1.PDF"));
    // On failure the joiner's error text becomes the test's message.
    QVERIFY2(join.write(chart), qPrintable(join.error()));

    ProgramLook::install();
    FakeWindowCommands commands;
    // The chart path must be set before the window is built, since the window opens it while
    // loading.
    commands.values.CurrentChartPath = chart;
    FakeTrayService tray;
    FakeWindowStacking stacking;
    FakeQuestionBox questions;
    ViewerSession session;
    QFile airports(dir.filePath(QStringLiteral("airports.txt")));
    QVERIFY(airports.open(QIODevice::WriteOnly));
    // One airport record ending with the blank line that closes it, in the same layout the
    // fixture's airport file uses.
    airports.write("A|LIRF|ROMA FIUMICINO|E012 14.3|N41 48.0|15 FT|ITALY\r\n\r\n");
    airports.close();
    FakeAircraftFeed feed;
    QVERIFY(feed.readAirports(airports.fileName()));
    FrmFS9 window(commands, {tray, stacking, questions, qtViewers(session), &feed, dir.path()});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The position is sent only after the window is exposed, so the aircraft item receives it
    // while on screen.
    feed.sendPosition(47.5, 8.7);

    auto* bar = window.findChild<QWidget*>(QStringLiteral("pageBar"));
    auto* outline = bar->findChild<QComboBox*>(QStringLiteral("outline"));
    // QTRY_VERIFY retries until the outline shows up or the default timeout runs out, since it may
    // appear after the chart loads.
    QTRY_VERIFY(outline->isVisible());
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Page 1 of 2"));

    auto* aircraft = bar->findChild<AircraftItem*>();
    QVERIFY(aircraft);
    QCOMPARE(aircraft->text(), QStringLiteral("\u2708 374 NM 155\u00B0"));
    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
    // Ten tool buttons; the aircraft item may be among them, as the last check exempts it from the
    // icon and tooltip rule.
    QCOMPARE(buttons.size(), 10);
    QList<QWidget*> controls(buttons.cbegin(), buttons.cend());
    controls << outline << bar->findChild<QLabel*>(QStringLiteral("pageLabel"))
             << bar->findChild<QLabel*>(QStringLiteral("zoomLabel"));
    for (QWidget* control : std::as_const(controls)) {
        const QString name = control->objectName();
        QVERIFY2(control->isVisible(), qPrintable(name));
        // Not cut by the bar, the viewer or the window, nor squeezed below its size.
        QCOMPARE(control->visibleRegion().boundingRect(), control->rect());
        QVERIFY2(window.rect().contains(QRect(control->mapTo(&window, QPoint(0, 0)), control->size())),
                 qPrintable(name));
        // The outline is exempt from the size-hint check; its two long entries set its hint.
        if (control != outline) {
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
        }
        if (auto* button = qobject_cast<QToolButton*>(control); button && button != aircraft) {
            QVERIFY2(!button->icon().isNull() && !button->toolTip().isEmpty(), qPrintable(name));
        }
    }
}

// Builds the QApplication and runs the single slot.
QTEST_MAIN(TestPageBarFits)
#include "test_page_bar_fits.moc"
