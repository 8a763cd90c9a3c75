// The commands of the main window and what they ask of the platform services.
#include "MainWindowFixture.h"

#include "ui/main/FrmMainLayout.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Everything a user can see of every control: shown, enabled, text, checked; and the focus.
QStringList snapshot(const FrmMain& window) {
    // Builds one line per row of the layout table, in table order, so two snapshots compare
    // control by control. A button gives only its checked state, not its caption. A widget that is
    // none of label, line edit or button gives no text.
    QStringList lines;
    for (const FrmMainLayout::ControlSpec& row : FrmMainLayout::controls()) {
        const auto* w = window.findChild<const QWidget*>(row.objectName());
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            text = label->text();
        } else if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
            text = edit->text();
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            text = button->isChecked() ? QStringLiteral("checked") : QString();
        }
        lines << QStringLiteral("%1 hidden=%2 enabled=%3 focus=%4 %5")
                     .arg(row.objectName())
                     .arg(w->isHidden())
                     .arg(w->isEnabled())
                     .arg(w->hasFocus())
                     .arg(text);
    }
    return lines;
}

} // namespace

class TestFrmMainCommands : public QObject {
    Q_OBJECT

private slots:
    void startSoundsAreRequestedInOrder_data();
    void startSoundsAreRequestedInOrder();
    void centresOnTheScreenByTwips();
    void printSendsTheClientArea();
    void printWithoutPrinterSaysSoAndGoesOn();
    void exitAnsweredYesEndsTheProgram();
    void exitAnsweredNoLeavesEveryControlAsItWas();
    void infoShowsThePanelAndItsExitOnlyHidesIt();
    void bothLabel4ElementsOpenTheMailLink();
    void linkAsksTheController();
    void closingThroughTheFrameEndsTheProgram();
    void unloadDoesNotEndTheProgram();
};

void TestFrmMainCommands::startSoundsAreRequestedInOrder_data() {
    QTest::addColumn<qint16>("returnFlag");
    QTest::newRow("first start") << qint16(0);
    QTest::newRow("return for a new airport") << qint16(1);
}

void TestFrmMainCommands::startSoundsAreRequestedInOrder() {
    QFETCH(qint16, returnFlag);
    // The three sounds are requested at construction, before any show, with the same files for
    // both return-flag values. Their paths are built on the program folder.
    MainWindowFixture f(returnFlag);
    const QString dir = f.program.path();
    QCOMPARE(f.sounds.played, QStringList({dir + "/of1297.wav", dir + "/of1298.wav", dir + "/of1300.wav"}));
    // A show without a load plays nothing more.
    f.showAndActivate();
    f.window().hideWindow();
    f.showAndActivate();
    QCOMPARE(f.sounds.played.size(), 3);
}

void TestFrmMainCommands::centresOnTheScreenByTwips() {
    // The offscreen screen is 800 x 800 pixels (12000 twips each way) and the window 868 x 653
    // (13020 x 9795 twips): across it overhangs the left edge, (12000 - 13020) / 2 = -510 twips,
    // -34 pixels; down it starts (12000 - 9795) / 2 = 1102.5 twips, 73.5 pixels, rounded to 74.
    MainWindowFixture f;
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 800, 800));
    QCOMPARE(f.window().size(), QSize(868, 653));
    // The window is placed at construction, before any show.
    QCOMPARE(f.window().pos(), QPoint(-34, 74));
    // Once shown, the frame is known and the window centred by it, once: a later show without a
    // load leaves the window where it is.
    f.showAndActivate();
    f.window().move(10, 20);
    f.window().hideWindow();
    f.showAndActivate();
    QCOMPARE(f.window().pos(), QPoint(10, 20));
}

void TestFrmMainCommands::printSendsTheClientArea() {
    MainWindowFixture f;
    f.showAndActivate();
    // Print is enabled on a newly loaded window, so it can be clicked right after the first show.
    QTest::mouseClick(f.button(QStringLiteral("cmdStampa")), Qt::LeftButton);
    QCOMPARE(f.printer.images.size(), 1);
    // The client area as it is shown, without the window frame.
    const QImage& image = f.printer.images.first();
    // The image keeps the client area's 868 x 653 logical pixels whatever the device pixel ratio.
    // It equals a grab of the window widget, which holds no frame.
    QCOMPARE(image.deviceIndependentSize().toSize(), QSize(868, 653));
    QCOMPARE(image, f.window().grab().toImage());
    // Printed at the client area's size: 13020 x 9795 twips.
    QCOMPARE(f.printer.sizes.first(), QSizeF(13020.0 / 1440.0, 9795.0 / 1440.0));
    // With a printer available, no message box appears.
    QVERIFY(f.questions.shown.isEmpty());
}

void TestFrmMainCommands::printWithoutPrinterSaysSoAndGoesOn() {
    MainWindowFixture f;
    f.printer.printerAvailable = false;
    f.showAndActivate();
    QTest::mouseClick(f.button(QStringLiteral("cmdStampa")), Qt::LeftButton);
    // The image is still handed to the printer service, and only then does the information box
    // report the missing printer.
    QCOMPARE(f.printer.images.size(), 1);
    QCOMPARE(f.questions.shown.size(), 1);
    QCOMPARE(f.questions.shown.first().kind, FakeQuestionBox::Shown::Information);
    QCOMPARE(f.questions.shown.first().title, QStringLiteral("PRINT"));
    QCOMPARE(f.questions.shown.first().text, QStringLiteral("NO PRINTER AVAILABLE"));
    // The program does not end, the window stays open and Print stays enabled.
    QCOMPARE(f.commands.endProgramCalls, 0);
    QVERIFY(f.window().isVisible());
    QVERIFY(f.button(QStringLiteral("cmdStampa"))->isEnabled());
}

void TestFrmMainCommands::exitAnsweredYesEndsTheProgram() {
    MainWindowFixture f;
    // The fake question box answers yes, so Exit asks once and then ends the program exactly once.
    f.questions.answer = true;
    f.showAndActivate();
    QTest::mouseClick(f.button(QStringLiteral("cmdExit")), Qt::LeftButton);
    QCOMPARE(f.questions.shown.size(), 1);
    QCOMPARE(f.questions.shown.first().kind, FakeQuestionBox::Shown::Question);
    QCOMPARE(f.questions.shown.first().title, QStringLiteral("EXIT"));
    QCOMPARE(f.questions.shown.first().text, QStringLiteral("ARE YOU SURE ?"));
    QCOMPARE(f.commands.endProgramCalls, 1);
}

void TestFrmMainCommands::exitAnsweredNoLeavesEveryControlAsItWas() {
    MainWindowFixture f;
    f.questions.answer = false;
    f.showAndActivate();
    // A looked-up airport, the missing-chart message from option 2, the open info panel and focus
    // on Exit give the snapshot state that a reset could disturb.
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(2);
    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);
    f.button(QStringLiteral("cmdExit"))->setFocus();
    const QStringList before = snapshot(f.window());
    // The shared values are copied, so later changes by the window show up when they are compared.
    const SharedValues shared = f.commands.values;

    QTest::mouseClick(f.button(QStringLiteral("cmdExit")), Qt::LeftButton);
    // A real question box takes the activation away from the window and gives it back; another
    // window does the same here. Only the controller's show runs the activation.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    f.window().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));

    QCOMPARE(f.questions.shown.size(), 1);
    QCOMPARE(f.commands.endProgramCalls, 0);
    // After the answer no, both the controls and the three shared values must be unchanged.
    QCOMPARE(snapshot(f.window()), before);
    QCOMPARE(f.commands.values.CurrentIcao, shared.CurrentIcao);
    QCOMPARE(f.commands.values.CurrentChartPath, shared.CurrentChartPath);
    QCOMPARE(f.commands.values.ReturnFlag, shared.ReturnFlag);
}

void TestFrmMainCommands::infoShowsThePanelAndItsExitOnlyHidesIt() {
    MainWindowFixture f;
    f.showAndActivate();
    // fraUscita is the panel that cmdInfo shows.
    QWidget* panel = f.widget(QStringLiteral("fraUscita"));
    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);
    QVERIFY(panel->isVisible());
    // Command2, the panel's own Exit, only hides the panel: no question is asked and the program
    // does not end.
    QTest::mouseClick(f.button(QStringLiteral("Command2")), Qt::LeftButton);
    QVERIFY(panel->isHidden());
    QVERIFY(f.questions.shown.isEmpty());
    QCOMPARE(f.commands.endProgramCalls, 0);
}

void TestFrmMainCommands::bothLabel4ElementsOpenTheMailLink() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    QTest::mouseClick(f.button(QStringLiteral("cmdInfo")), Qt::LeftButton);
    // Both elements of the Label4 array are clicked, the address label first. Each opens the same
    // mailto link, with spaces percent-encoded.
    QTest::mouseClick(f.widget(QStringLiteral("Label4_1")), Qt::LeftButton);
    QTest::mouseClick(f.widget(QStringLiteral("Label4_0")), Qt::LeftButton);
    const QByteArray expected = "mailto:support@skyfolio.example"
                                "?subject=PUT%20HERE%20YOUR%20QUESTION&body=PUT%20HERE%20YOUR%20MESSAGE";
    QCOMPARE(f.urls.opened.size(), 2);
    QCOMPARE(f.urls.opened.at(0).toEncoded(), expected);
    QCOMPARE(f.urls.opened.at(1).toEncoded(), expected);
    // The address shown is a setting of its own.
    QCOMPARE(static_cast<QLabel*>(f.widget(QStringLiteral("Label4_1")))->text(),
             QStringLiteral("charts@skyfolio.example"));
}

void TestFrmMainCommands::linkAsksTheController() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    // Link does no work of its own in the window; it only asks the controller once.
    QTest::mouseClick(f.button(QStringLiteral("cmdLink")), Qt::LeftButton);
    QCOMPARE(f.commands.linkToFsCalls, 1);
}

void TestFrmMainCommands::closingThroughTheFrameEndsTheProgram() {
    MainWindowFixture f;
    f.showAndActivate();
    // Closing the window directly, unlike Exit, ends the program without a question.
    f.window().close();
    QCOMPARE(f.commands.endProgramCalls, 1);
    QVERIFY(f.questions.shown.isEmpty());
}

void TestFrmMainCommands::unloadDoesNotEndTheProgram() {
    // The fixture lives on the heap and is deleted last, after the window has already gone.
    auto* f = new MainWindowFixture;
    f->showAndActivate();
    // The QPointer becomes null when the window is deleted, which shows that the unload has
    // scheduled a deferred delete.
    QPointer<FrmMain> window = &f->window();
    window->unloadWindow();
    QVERIFY(!window->isVisible());
    // Only the deferred-delete events are processed, which performs that deletion and nothing else
    // that was posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // Unloading hides and deletes the window but does not ask the controller to end the program.
    QCOMPARE(f->commands.endProgramCalls, 0);
    delete f;
}

QTEST_MAIN(TestFrmMainCommands)
#include "test_frmmain_commands.moc"
