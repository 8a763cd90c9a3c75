// The main window as an assistive tool sees it: the options' accessible actions and the names of
// the data slots.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class TestFrmMainAccessibility : public QObject {
    Q_OBJECT

private slots:
    void optionActionChoosesTheChart_data();
    void optionActionChoosesTheChart();
    void deselectionByTheProgramChoosesNothing();
    void slotsAreNamedByTheirTextOnly();
};

namespace {

// Records a test failure and returns without acting when the widget has no accessible interface or
// no action interface. Otherwise it runs the named action as an assistive tool would.
void doAction(QWidget* widget, const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    QVERIFY(accessible && accessible->actionInterface());
    accessible->actionInterface()->doAction(action);
}

// Returns a marker text rather than an empty string when there is no interface. This way a missing
// interface can never pass for a slot whose name is expected to be empty.
QString accessibleName(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

} // namespace

// Option indices count from 0. The rows cover a present chart, a missing one whose message must
// appear in slot 174, and the press action besides the toggle.
void TestFrmMainAccessibility::optionActionChoosesTheChart_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("message");
    // What a screen reader offers for an option button is its toggle action.
    QTest::newRow("toggle, AERODROME CHART present") << QAccessibleActionInterface::toggleAction() << 1 << QString();
    QTest::newRow("toggle, OBSTACLE CHART missing")
        << QAccessibleActionInterface::toggleAction() << 2 << QStringLiteral("NO OBSTACLE CHART AVAILABLE");
    QTest::newRow("press, LOCAL RESTRICTIONS present") << QAccessibleActionInterface::pressAction() << 6 << QString();
}

void TestFrmMainAccessibility::optionActionChoosesTheChart() {
    QFETCH(QString, action);
    QFETCH(int, option);
    QFETCH(QString, message);
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    doAction(f.option(option), action);

    // QTRY_VERIFY polls while processing events, so a check state that arrives through the event
    // loop is still seen.
    QTRY_VERIFY(f.option(option)->isChecked());
    QTRY_VERIFY(f.button(QStringLiteral("cmdLink"))->isEnabled());
    // Any choice, present or missing, enables Link and leaves Print disabled.
    QVERIFY(!f.button(QStringLiteral("cmdStampa"))->isEnabled());
    if (message.isEmpty()) {
        QVERIFY(f.slot(174)->isHidden());
        QCOMPARE(f.viewer()->documentPath(), f.program.lirfChart(option));
        QCOMPARE(f.commands.values.CurrentChartPath, f.program.lirfChart(option));
    } else {
        QVERIFY(f.slot(174)->isVisible());
        QCOMPARE(f.slot(174)->text(), message);
        QVERIFY(f.commands.values.CurrentChartPath.isEmpty());
    }
}

void TestFrmMainAccessibility::deselectionByTheProgramChoosesNothing() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    doAction(f.option(1), QAccessibleActionInterface::toggleAction());
    QVERIFY(f.option(1)->isChecked());
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    // LSZH has no charts: choosing option 1 for it would show the missing-chart message.
    f.lookUp(QStringLiteral("LSZH"));
    // cmdClean and the new lookup leave option 1 checked; the show that follows is what clears it.
    QVERIFY(f.option(1)->isChecked());
    f.showAndActivate();

    // The option is cleared without a choice being made. No missing-chart message for LSZH
    // appears, and the viewer and shared path keep the LIRF chart.
    QVERIFY(!f.option(1)->isChecked());
    QVERIFY(f.slot(174)->isHidden());
    QCOMPARE(f.viewer()->documentPath(), f.program.lirfChart(1));
    QCOMPARE(f.commands.values.CurrentChartPath, f.program.lirfChart(1));
}

void TestFrmMainAccessibility::slotsAreNamedByTheirTextOnly() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    int named = 0;
    int emptyInCaptionedFrame = 0;
    for (int n = 0; n < 175; ++n) {
        QLabel* slot = f.slot(n);
        // The name is the label's own text, so an empty slot in a captioned group box does not
        // take the box title.
        QCOMPARE(accessibleName(slot), slot->text());
        named += slot->text() == QStringLiteral("ROMA FIUMICINO") ? 1 : 0;
        const auto* frame = qobject_cast<QGroupBox*>(slot->parentWidget());
        emptyInCaptionedFrame += slot->text().isEmpty() && frame && !frame->title().isEmpty() ? 1 : 0;
    }
    // Exactly one slot holds the LIRF airport name, and at least one empty slot sits in a titled
    // box, so the loop really met the guarded case.
    QCOMPARE(named, 1);
    QVERIFY(emptyInCaptionedFrame > 0);

    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    for (int n = 0; n < 175; ++n) {
        // After cmdClean every slot is empty, and so is every accessible name.
        QCOMPARE(accessibleName(f.slot(n)), QString());
    }
}

QTEST_MAIN(TestFrmMainAccessibility)
#include "test_frmmain_accessibility.moc"
