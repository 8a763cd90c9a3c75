// The chart view's page bar in the in-flight window, with a chart that has an outline: every
// control whole inside the window and unsqueezed, with room for one more item. Run at 100 % and,
// as a second test, with QT_SCALE_FACTOR=1.5.
#include "../main/MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "datatool/PdfJoin.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowCommands.h"
#include "fakes/FakeWindowStacking.h"
#include "ui/flight/FrmFS9.h"
#include "ui/main/ProgramLook.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <QToolButton>

class TestPageBarFits : public QObject {
    Q_OBJECT

private slots:
    void everyControlIsWholeInsideTheWindow();
};

void TestPageBarFits::everyControlIsWholeInsideTheWindow() {
    QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble());
    QTemporaryDir dir;
    const QString star = dir.filePath(QStringLiteral("star.pdf"));
    const QString sid = dir.filePath(QStringLiteral("sid.pdf"));
    ProgramDir::writePdf(star, QStringLiteral("STAR"), 1);
    ProgramDir::writePdf(sid, QStringLiteral("SID"), 1);
    // Two pages, an outline of two long entries.
    PdfJoin join;
    QVERIFY(join.add(star, QStringLiteral("STANDARD ARRIVAL ROUTES RWY 14 AND 16"), false));
    QVERIFY(join.add(sid, QStringLiteral("STANDARD DEPARTURE ROUTES RWY 28 AND 32"), false));
    const QString chart = dir.filePath(QStringLiteral("joined.pdf"));
    QVERIFY2(join.write(chart), qPrintable(join.error()));

    ProgramLook::install();
    FakeWindowCommands commands;
    commands.values.CurrentChartPath = chart;
    FakeTrayService tray;
    FakeWindowStacking stacking;
    FakeQuestionBox questions;
    ViewerSession session;
    FrmFS9 window(commands, {tray, stacking, questions, qtViewers(session)});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* bar = window.findChild<QWidget*>(QStringLiteral("pageBar"));
    auto* outline = bar->findChild<QComboBox*>(QStringLiteral("outline"));
    QTRY_VERIFY(outline->isVisible());
    QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("pageLabel"))->text(), QStringLiteral("Page 1 of 2"));

    const QList<QToolButton*> buttons = bar->findChildren<QToolButton*>();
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
        if (control != outline) {
            QVERIFY2(control->width() >= control->sizeHint().width(), qPrintable(name));
        }
        if (auto* button = qobject_cast<QToolButton*>(control)) {
            QVERIFY2(!button->icon().isNull() && !button->toolTip().isEmpty(), qPrintable(name));
        }
    }
    // Room for one more item, such as the aircraft's distance and bearing.
    const QLabel aircraft(QStringLiteral("\u2708 12 NM 245\u00B0"));
    QVERIFY(bar->minimumSizeHint().width() + aircraft.sizeHint().width() <= bar->width());
}

QTEST_MAIN(TestPageBarFits)
#include "test_page_bar_fits.moc"
