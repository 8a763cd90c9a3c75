// The screen states of the main window and the moves between them, control by control.
#include "MainWindowFixture.h"

#include "charts/qt/QtPdfViewer.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Each value names the steps screenStates takes on a freshly shown window before it reads the
// controls. Start and Return take no steps: they differ only in the value given to the fixture's
// constructor.
enum class Path { Start, Return, CodeTyped, Found, NotFound, Cleaned };

// One row of the screen-states table: frames and pictures shown, entry box and button state.
struct ScreenState {
    // The fields run in the same order as the table's columns and as observe's initialiser list,
    // because both fill the struct by position; reordering one without the others silently swaps
    // columns.
    bool frame1, frame3, frame4, frame5, frame6, picture1AndViewer, image2;
    bool txtIcaoEnabled, txtIcaoEmpty, txtIcaoFocused, cmdElabora;
};

// ScreenState declares no operator==, so the test compares these strings instead. A failing
// QCOMPARE then prints every flag of both states side by side, for example "Frame1=on Frame3=off
// ...".
QString describe(const ScreenState& s) {
    // Each flag yields "name=on " or "name=off " with a trailing space, so the pieces join without
    // separators.
    const auto flag = [](const char* name, bool on) { return QStringLiteral("%1=%2 ").arg(name, on ? "on" : "off"); };
    return flag("Frame1", s.frame1) + flag("Frame3", s.frame3) + flag("Frame4", s.frame4) + flag("Frame5", s.frame5) +
           flag("Frame6", s.frame6) + flag("Picture1/openPDF", s.picture1AndViewer) + flag("Image2", s.image2) +
           flag("txtIcao", s.txtIcaoEnabled) + flag("empty", s.txtIcaoEmpty) + flag("focus", s.txtIcaoFocused) +
           flag("cmdElabora", s.cmdElabora);
}

// isHidden reports only the widget's own hidden flag and not its parents'. A control inside a
// hidden frame therefore still counts as shown here.
bool shown(MainWindowFixture& f, const char* name) {
    return !f.widget(QString::fromLatin1(name))->isHidden();
}

// QApplication::focusWidget is read at call time, so the result depends on the window having been
// activated before this call.
ScreenState observe(MainWindowFixture& f) {
    const bool picture1 = shown(f, "Picture1");
    const bool viewer = shown(f, "openPDF");
    // Picture1 and openPDF are shown and hidden together; a mismatch shows up as "off".
    return {shown(f, "Frame1"),
            shown(f, "Frame3"),
            shown(f, "Frame4"),
            shown(f, "Frame5"),
            shown(f, "Frame6"),
            picture1 && viewer,
            shown(f, "Image2"),
            f.txtIcao()->isEnabled(),
            f.txtIcao()->text().isEmpty(),
            QApplication::focusWidget() == f.txtIcao(),
            f.button(QStringLiteral("cmdElabora"))->isEnabled()};
}

} // namespace

// Both metatype declarations are needed for QTest::addColumn and QFETCH to carry the enum and the
// struct through the data table.
Q_DECLARE_METATYPE(Path)
Q_DECLARE_METATYPE(ScreenState)

class TestFrmMainStates : public QObject {
    Q_OBJECT

private slots:
    void screenStates_data();
    void screenStates();
    void loadFlipsReturnFlag_data();
    void loadFlipsReturnFlag();
    void frame2AndInformationPanelStayHidden();
    void typedLettersBecomeCapitals();
    void fifthCharacterIsRefused();
    void deletingTheCodeLeavesElaboratesEnabled();
    void foundFillsTheSlots();
    void notFoundAfterCleanShowsOnlyTheMessage();
    void cleanAfterFoundEmptiesEverySlot();
    void lookupDeselectsOnlyOption0();
    void activationDeselectsOptions1To6();
    void enterAndEscapePressNoButton();
};

void TestFrmMainStates::screenStates_data() {
    QTest::addColumn<Path>("path");
    QTest::addColumn<ScreenState>("expected");
    // Naming the two values keeps each row readable against the column order given below.
    constexpr bool on = true;
    constexpr bool off = false;
    // Frame1, Frame3, Frame4, Frame5, Frame6, Picture1 and openPDF, Image2;
    // txtIcao enabled, empty, focused; cmdElabora enabled.
    // clang-format off
    QTest::newRow("Start")      << Path::Start     << ScreenState{on, on,  off, on, off, off, on, on,  on,  on,  off};
    // Return differs from Start in one flag only: Frame3 is off.
    QTest::newRow("Return")     << Path::Return    << ScreenState{on, off, off, on, off, off, on, on,  on,  on,  off};
    QTest::newRow("Code typed") << Path::CodeTyped << ScreenState{on, on,  off, on, off, off, on, on,  off, on,  on};
    // After a successful lookup the entry box is disabled, empty and unfocused, and cmdElabora is
    // disabled. Only this row shows Frame6 together with the chart picture and viewer.
    QTest::newRow("Found")      << Path::Found     << ScreenState{on, on,  on,  on, on,  on,  on, off, off, off, off};
    // Not found shows Frame4 like Found, but leaves Frame6 and the chart hidden.
    QTest::newRow("Not found")  << Path::NotFound  << ScreenState{on, on,  on,  on, off, off, on, off, off, off, off};
    QTest::newRow("Cleaned")    << Path::Cleaned   << ScreenState{on, off, off, on, off, off, on, on,  on,  on,  off};
    // clang-format on
}

void TestFrmMainStates::screenStates() {
    QFETCH(Path, path);
    QFETCH(ScreenState, expected);

    // The constructor's first argument is the return flag as it stands before loading;
    // loadFlipsReturnFlag shows that 1 becomes 0 once the window loads.
    MainWindowFixture f(path == Path::Return ? 1 : 0);
    f.showAndActivate();
    switch (path) {
    case Path::Start:
    case Path::Return:
        break;
    case Path::CodeTyped:
        QTest::keyClicks(f.txtIcao(), QStringLiteral("LI"));
        break;
    case Path::Found:
        f.lookUp(QStringLiteral("LIRF"));
        break;
    case Path::NotFound:
        f.lookUp(QStringLiteral("ZZZZ"));
        break;
    case Path::Cleaned:
        f.lookUp(QStringLiteral("LIRF"));
        // Cleaned looks up a code first so that the clean acts on a filled window; its expected
        // row matches Return, not Start.
        QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
        break;
    }
    QCOMPARE(describe(observe(f)), describe(expected));
    // Not part of any layout: the buttons of the MANAGEMENT frame other than Link keep their
    // created state through every one of these states.
    QVERIFY(f.button(QStringLiteral("cmdStampa"))->isEnabled());
    QVERIFY(!f.button(QStringLiteral("cmdLink"))->isEnabled());
}

void TestFrmMainStates::loadFlipsReturnFlag_data() {
    QTest::addColumn<qint16>("before");
    QTest::addColumn<qint16>("after");
    QTest::newRow("first start") << qint16(0) << qint16(1);
    QTest::newRow("return for a new airport") << qint16(1) << qint16(0);
    QTest::newRow("any other value counts as a return") << qint16(-3) << qint16(0);
}

// Only constructing the fixture is needed; the flag is already flipped before the window is shown.
// A value of 0 becomes 1, while 1 and -3 both become 0.
void TestFrmMainStates::loadFlipsReturnFlag() {
    QFETCH(qint16, before);
    QFETCH(qint16, after);
    MainWindowFixture f(before);
    QCOMPARE(f.commands.values.ReturnFlag, after);
}

void TestFrmMainStates::frame2AndInformationPanelStayHidden() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(1);
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    QVERIFY(f.widget(QStringLiteral("Frame2"))->isHidden());
    QVERIFY(f.widget(QStringLiteral("fraUscita"))->isHidden());
}

void TestFrmMainStates::typedLettersBecomeCapitals() {
    MainWindowFixture f;
    f.showAndActivate();
    // Lower-case keys arrive as capitals in the text, so every later lookup in these tests can
    // type either case.
    QTest::keyClicks(f.txtIcao(), QStringLiteral("abcd"));
    QCOMPARE(f.txtIcao()->text(), QStringLiteral("ABCD"));

    // Digits, capitals and backspace pass unchanged.
    f.txtIcao()->clear();
    // After clear(), "e1F" gives "E1F": only the lower-case letter changes.
    QTest::keyClicks(f.txtIcao(), QStringLiteral("e1F"));
    QCOMPARE(f.txtIcao()->text(), QStringLiteral("E1F"));
    QTest::keyClick(f.txtIcao(), Qt::Key_Backspace);
    QCOMPARE(f.txtIcao()->text(), QStringLiteral("E1"));
}

void TestFrmMainStates::fifthCharacterIsRefused() {
    MainWindowFixture f;
    f.showAndActivate();
    // The fifth key press is dropped, so "lirfx" leaves "LIRF".
    QTest::keyClicks(f.txtIcao(), QStringLiteral("lirfx"));
    QCOMPARE(f.txtIcao()->text(), QStringLiteral("LIRF"));
}

void TestFrmMainStates::deletingTheCodeLeavesElaboratesEnabled() {
    MainWindowFixture f;
    f.showAndActivate();
    QTest::keyClicks(f.txtIcao(), QStringLiteral("LI"));
    // Two backspaces empty the box, yet cmdElabora remains enabled, unlike at Start where the box
    // is empty and the button is off.
    QTest::keyClick(f.txtIcao(), Qt::Key_Backspace);
    QTest::keyClick(f.txtIcao(), Qt::Key_Backspace);
    QVERIFY(f.txtIcao()->text().isEmpty());
    QVERIFY(f.button(QStringLiteral("cmdElabora"))->isEnabled());
}

void TestFrmMainStates::foundFillsTheSlots() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    // The shared values take the code as soon as the lookup succeeds.
    QCOMPARE(f.commands.values.CurrentIcao, QStringLiteral("LIRF"));
    QCOMPARE(f.slot(0)->text(), QStringLiteral("LIRF"));
    QCOMPARE(f.slot(1)->text(), QStringLiteral("ROMA FIUMICINO"));
    QCOMPARE(f.slot(2)->text(), QStringLiteral("E012 14.3"));
    QCOMPARE(f.slot(3)->text(), QStringLiteral("N41 48.0"));
    QCOMPARE(f.slot(4)->text(), QStringLiteral("15 FT"));
    QCOMPARE(f.slot(5)->text(), QStringLiteral("ITALY"));
    // Third runway: number, length, ILS frequency and course in slots 30, 32, 34, 35.
    QCOMPARE(f.slot(30)->text(), QStringLiteral("16L"));
    QCOMPARE(f.slot(32)->text(), QStringLiteral("3900 M"));
    QCOMPARE(f.slot(34)->text(), QStringLiteral("108.10"));
    QCOMPARE(f.slot(35)->text(), QStringLiteral("164"));
    // The record ends after three runways; the rest of the panel stays empty.
    QCOMPARE(f.slot(42)->text(), QString());
    QCOMPARE(f.slot(174)->text(), QString());
}

void TestFrmMainStates::notFoundAfterCleanShowsOnlyTheMessage() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("EGLL"));
    // Every slot is checked, so text left over from the earlier LIRF lookup in any slot would fail
    // here; only the Name slot carries text.
    for (int n = 0; n < Slots::Count; ++n) {
        QCOMPARE(f.slot(n)->text(), n == Slots::Name ? QStringLiteral("ICAO CODE NOT FOUND") : QString());
    }
    // A failed lookup still replaces CurrentIcao.
    QCOMPARE(f.commands.values.CurrentIcao, QStringLiteral("EGLL"));
}

void TestFrmMainStates::cleanAfterFoundEmptiesEverySlot() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    // Option 3 for LIRF has no chart file, so slot 174 shows its message.
    f.choose(3); // missing: slot 174 shows its message
    QVERIFY(!f.slot(174)->text().isEmpty());
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    for (int n = 0; n < Slots::Count; ++n) {
        QVERIFY2(f.slot(n)->text().isEmpty(), qPrintable(QStringLiteral("slot %1").arg(n)));
    }
    // Clearing leaves the shared values and the visibility of slot 174 alone.
    QCOMPARE(f.commands.values.CurrentIcao, QStringLiteral("LIRF"));
    QVERIFY(!f.slot(174)->isHidden());
}

void TestFrmMainStates::lookupDeselectsOnlyOption0() {
    MainWindowFixture f;
    f.showAndActivate();
    f.lookUp(QStringLiteral("LIRF"));
    f.choose(0);
    QVERIFY(f.option(0)->isChecked());
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("LIRF"));
    // A new lookup clears option 0's check.
    QVERIFY(!f.option(0)->isChecked());

    f.choose(4);
    QTest::mouseClick(f.button(QStringLiteral("cmdClean")), Qt::LeftButton);
    f.lookUp(QStringLiteral("LIRF"));
    // Option 4 keeps its check across a clean and a new lookup.
    QVERIFY(f.option(4)->isChecked());
}

void TestFrmMainStates::activationDeselectsOptions1To6() {
    // The loop covers options 0 to 6, each with a fresh fixture, so no check carries over between
    // rounds.
    for (int chosen = 0; chosen < 7; ++chosen) {
        MainWindowFixture f;
        f.showAndActivate();
        f.lookUp(QStringLiteral("LIRF"));
        f.choose(chosen);
        QVERIFY(f.option(chosen)->isChecked());
        // Leaving for the in-flight window and coming back for another procedure.
        f.window().hideWindow();
        f.showAndActivate();
        // After hiding and showing again, only option 0 stays checked; options 1 to 6 are cleared.
        QCOMPARE(f.option(chosen)->isChecked(), chosen == 0);
        // The entry box is disabled after a lookup, so it does not get the focus.
        QVERIFY(QApplication::focusWidget() != f.txtIcao());
        // The options can be chosen again afterwards: they are still one group.
        f.choose(5);
        f.choose(6);
        // Checking 6 unchecks 5, which shows the options still exclude each other.
        QVERIFY(!f.option(5)->isChecked());
        QVERIFY(f.option(6)->isChecked());
    }
}

void TestFrmMainStates::enterAndEscapePressNoButton() {
    MainWindowFixture f;
    f.showAndActivate();
    QTest::keyClicks(f.txtIcao(), QStringLiteral("LIRF"));
    QTest::keyClick(f.txtIcao(), Qt::Key_Return);
    QTest::keyClick(f.txtIcao(), Qt::Key_Enter);
    QTest::keyClick(f.txtIcao(), Qt::Key_Escape);
    // Return, Enter and Escape trigger neither a lookup nor an end of the program: no slot fills,
    // no question is asked and the window stays open.
    QVERIFY(f.slot(1)->text().isEmpty());
    QVERIFY(f.txtIcao()->isEnabled());
    QVERIFY(f.questions.shown.isEmpty());
    QCOMPARE(f.commands.endProgramCalls, 0);
    QVERIFY(f.window().isVisible());
}

QTEST_MAIN(TestFrmMainStates)
#include "test_frmmain_states.moc"
