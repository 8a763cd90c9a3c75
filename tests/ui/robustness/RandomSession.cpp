/*
 * Plays random user sessions through the main and in-flight windows, built by loadMain and
 * loadFlight over shared fakes (question box, sounds, printer, URL opener, tray) and a seeded
 * generator, so a seed replays the same session. Each step of play gathers the actions possible
 * right now, from mainWindowActions or flightActions, picks one at random, runs it and lets queued
 * events and deferred deletions run. It then checks the rules in brokenRule. Actions update the
 * expected values (m_returnFlag, m_currentIcao, m_currentChartPath, m_chartChosen, m_mainInstance)
 * that brokenRule compares against the lifecycle's shared values. The first broken rule ends the
 * session and is reported with its step number and the names of the steps so far.
 */
#include "RandomSession.h"

#include "charts/qt/QtPdfViewer.h"
#include "ui/flight/FrmFS9.h"
#include "ui/main/ProgramLook.h"
#include "ui/main/UpperCaseLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

namespace {

// Codes a user might type: found with charts (LIRF), found without (LSZH), unknown, too short,
// cut to four characters by the box, lower case, and nothing at all.
const QStringList SampleCodes = {QStringLiteral("LIRF"), QStringLiteral("lirf"), QStringLiteral(" LIRF"),
                                 QStringLiteral("LSZH"), QStringLiteral("lszh"), QStringLiteral("EGLL"),
                                 QStringLiteral("LIR"),  QStringLiteral("XX"),   QString()};
// The charts the shared program folder has: LIRF's categories 0, 1 and 6.
const QList<int> LirfCharts = {0, 1, 6};
// The message under the options for a missing chart of each category.
const char* const MissingMessages[] = {"NO AERODROME DATA AVAILABLE",     "NO AERODROME CHART AVAILABLE",
                                       "NO OBSTACLE CHART AVAILABLE",     "NO STAR PROCEDURES AVAILABLE",
                                       "NO VISUAL AND I.A.C. AVAILABLE",  "NO SID PROCEDURES AVAILABLE",
                                       "NO LOCAL RESTRICTIONS  AVAILABLE"};
// Seven chart options, indexed like MissingMessages; chooseChart indexes that array by option
// number, so both must keep the same count.
constexpr int OptionCount = 7;
// Object names of mApps' actions, found with findChild; trayMenuActions relies on this order: New
// Airport, Another Procedure, Restore, Exit.
const char* const MenuItems[] = {"mnuAeroporto", "mnuNuovaProc", "mnuProcScelta", "mPopExit"};

// Whether a user could click w at `at`: shown, enabled, and not covered by another control there.
bool clickable(QWidget* w, QPoint at) {
    if (!w || !w->isVisible() || !w->isEnabled()) {
        return false;
    }
    // childAt on the top-level window gives the deepest widget at that point, so a control laid
    // over w there makes the hit differ and w is not offered.
    QWidget* hit = w->window()->childAt(w->mapTo(w->window(), at));
    // A hit on a child of w still counts, as the click lands inside w; no widget at the point
    // fails both tests.
    return hit == w || w->isAncestorOf(hit);
}

// The code a lookup keeps: the box's text without its leading and trailing blanks.
QString withoutOuterBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype end = text.size();
    // Only the space character is stripped, not tabs: " LIRF " has size 6, so first becomes 1 and
    // end 5, giving mid(1, 4) = "LIRF".
    while (first < end && text.at(first) == u' ')
        ++first;
    while (end > first && text.at(end - 1) == u' ')
        --end;
    return text.mid(first, end - first);
}

// The same spot for every option near its left edge, whatever the width of its caption.
QPoint optionPoint(QWidget* option) {
    return {8, option->height() / 2};
}

void click(QWidget* w, QPoint at) {
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
}

// What typing gives: UpperCaseKey turns a..z into capitals.
QString capitalised(const QString& text) {
    // Only ASCII a..z change, so "lirf" gives "LIRF" and " lirf" gives " LIRF"; other characters
    // are left as they are.
    QString out = text;
    for (QChar& c : out) {
        if (c >= u'a' && c <= u'z') {
            c = c.toUpper();
        }
    }
    return out;
}

} // namespace

// The end callback counts program ends and records how many tray icons were left at that moment;
// the Exit answered Yes actions expect exactly one end.
RandomSession::RandomSession(const ProgramDir& program, quint32 seed)
    : m_program(program), m_random(seed), m_lifecycle(*this, [this] {
          ++m_programEnds;
          m_iconsAtEnd = m_tray.iconCount;
      }) {
    ProgramLook::install();
    // Decided once per session: only sessions with m_mayEnd offer the ending actions, and even
    // then only on a quarter of the action lists.
    m_mayEnd = chance(30);
    // Now and then a desktop without a tray host: minimising then leaves the window on the taskbar.
    m_tray.available = !chance(10);
}

RandomSession::~RandomSession() = default;

ManagedWindow* RandomSession::loadMain(WindowCommands& commands) {
    // Both windows get the session's own fakes and one viewer session, so prompts, prints and
    // opened charts from either window are seen here.
    return new FrmMain(commands, {m_questions, m_sounds, m_printer, m_urls, qtViewers(m_viewerSession)},
                       {m_program.path(), m_program.path()});
}

ManagedWindow* RandomSession::loadFlight(WindowCommands& commands) {
    return new FrmFS9(commands, {m_tray, m_stacking, m_questions, qtViewers(m_viewerSession)});
}

FrmMain* RandomSession::main() const {
    // Null when the lifecycle holds no main window, or one that is not a FrmMain.
    return dynamic_cast<FrmMain*>(m_lifecycle.mainWindow());
}

FrmFS9* RandomSession::flight() const {
    return dynamic_cast<FrmFS9*>(m_lifecycle.flightWindow());
}

bool RandomSession::chance(int percent) {
    // One of 100 equally likely values, so chance(30) holds for 30 of them; chance(0) is never
    // true and chance(100) always.
    return std::uniform_int_distribution<int>(0, 99)(m_random) < percent;
}

void RandomSession::fail(const QString& what) {
    // Only the first failure is kept, so the report names the step where things first went wrong,
    // not a later consequence.
    if (m_failure.isEmpty()) {
        m_failure =
            QStringLiteral("step %1: %2\n  steps: %3").arg(m_steps).arg(what, m_history.join(QStringLiteral(" > ")));
    }
}

QString RandomSession::play(int steps) {
    m_lifecycle.start();
    // The first load reads 0 and leaves 1.
    m_returnFlag = 1;
    // Remembered so that brokenRule can tell the same main window from one loaded again; only
    // newAirport replaces it.
    m_mainInstance = main();
    if (const QString broken = brokenRule(); !broken.isEmpty()) {
        fail(broken);
    }
    // Stops after `steps` steps, when the program has ended, or at the first failure; m_steps
    // stays the number of the current step, which fail quotes.
    for (m_steps = 1; m_steps <= steps && !ended() && m_failure.isEmpty(); ++m_steps, ++m_played) {
        const QList<Action> actions = flight() ? flightActions() : mainWindowActions();
        if (actions.isEmpty()) {
            fail(QStringLiteral("nothing left for the user to do"));
            break;
        }
        // Uniform over the actions offered at this moment; each list is rebuilt every step from
        // the windows' current state.
        const Action& action = actions.at(std::uniform_int_distribution<qsizetype>(0, actions.size() - 1)(m_random));
        // Recorded before running, so a failing step is the last name in the history; typeCode and
        // the tray's pop-up append detail to it.
        m_history << action.name;
        action.run();
        // Back in the event loop between two user events: what the step posted is handled (layout,
        // painting, rendered pages), and unloaded windows go.
        QCoreApplication::processEvents();
        // Windows released with deleteLater are delivered here, so brokenRule's count of top-level
        // widgets no longer sees them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Once the program has ended, its windows are gone, so the rules are not checked.
        if (!ended()) {
            if (const QString broken = brokenRule(); !broken.isEmpty()) {
                fail(broken);
            }
        }
    }
    return m_failure;
}

QString RandomSession::brokenRule() const {
    int mains = 0;
    int flights = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        mains += qobject_cast<FrmMain*>(w) ? 1 : 0;
        flights += qobject_cast<FrmFS9*>(w) ? 1 : 0;
    }
    // Exactly one main window, and an in-flight window just when the lifecycle holds one; checked
    // first so that the later checks look at a single window of each kind.
    if (mains != 1 || flights != (flight() ? 1 : 0)) {
        return QStringLiteral("%1 main windows and %2 in-flight windows exist").arg(mains).arg(flights);
    }
    // The main window must stay the same object between two New Airport commands.
    if (main() != m_mainInstance) {
        return QStringLiteral("the main window was loaded again without New Airport");
    }
    const bool flightLoaded = flight() != nullptr;
    // The main window is shown exactly when no in-flight window is loaded.
    if (main()->isVisible() == flightLoaded) {
        return flightLoaded ? QStringLiteral("the main window is shown while the in-flight window is loaded")
                            : QStringLiteral("the main window is hidden while no in-flight window is loaded");
    }
    // One tray icon while the in-flight window is loaded, none otherwise.
    if (m_tray.iconCount != (flightLoaded ? 1 : 0)) {
        return QStringLiteral("%1 tray icons with the in-flight window %2")
            .arg(m_tray.iconCount)
            .arg(flightLoaded ? QStringLiteral("loaded") : QStringLiteral("not loaded"));
    }
    const SharedValues& shared = m_lifecycle.shared();
    // Expected as 1 after start, 0 after New Airport, and 1 after Another Procedure.
    if (shared.ReturnFlag != m_returnFlag) {
        return QStringLiteral("ReturnFlag is %1, not %2").arg(shared.ReturnFlag).arg(m_returnFlag);
    }
    // Once a chart has been chosen, Print must stay disabled until New Airport clears
    // m_chartChosen.
    if (m_chartChosen && main()->controls().cmdStampa->isEnabled()) {
        return QStringLiteral("\"&Print\" is enabled again after a chart choice");
    }
    // m_currentIcao is set only by Elaborates, from the box's text without outer blanks.
    if (shared.CurrentIcao != m_currentIcao) {
        return QStringLiteral("CurrentIcao is \"%1\", not \"%2\"").arg(shared.CurrentIcao, m_currentIcao);
    }
    // m_currentChartPath changes only when a chart that exists is chosen, so choosing a missing
    // one must leave the shared path as it was.
    if (shared.CurrentChartPath != m_currentChartPath) {
        return QStringLiteral("CurrentChartPath is \"%1\", not \"%2\"")
            .arg(shared.CurrentChartPath, m_currentChartPath);
    }
    return {};
}

QList<RandomSession::Action> RandomSession::mainWindowActions() {
    const FrmMainControls& c = main()->controls();
    QList<Action> actions;
    const auto centre = [](QWidget* w) { return w->rect().center(); };
    // Clickability is judged when the list is built; the chosen action runs straight after, with
    // nothing in between.
    const auto ifClickable = [&](QWidget* w, QPoint at, const QString& name, std::function<void()> run) {
        if (clickable(w, at)) {
            actions.append({name, std::move(run)});
        }
    };

    ifClickable(c.txtIcao(), centre(c.txtIcao()), QStringLiteral("type"), [this] { typeCode(); });
    QToolButton* elaborate = c.cmdElabora;
    ifClickable(elaborate, centre(elaborate), QStringLiteral("Elaborates"), [this, elaborate] {
        // Taken before the click, from the text the lookup will read.
        m_currentIcao = withoutOuterBlanks(main()->controls().txtIcao()->text());
        click(elaborate, elaborate->rect().center());
        const FrmMainControls& now = main()->controls();
        // Only LIRF and LSZH are found in the program folder; after any lookup Frame6 is shown
        // just for a found code, an unknown code shows ICAO CODE NOT FOUND, and both the box and
        // Elaborates end up disabled.
        const bool found = m_currentIcao == QLatin1String("LIRF") || m_currentIcao == QLatin1String("LSZH");
        if (now.Frame6->isVisible() != found ||
            (!found && now.slot(Slots::Name)->text() != QLatin1String("ICAO CODE NOT FOUND")) ||
            now.txtIcao()->isEnabled() || elaborate->isEnabled()) {
            fail(QStringLiteral("the lookup of \"%1\" did not end as the rules say").arg(m_currentIcao));
        }
    });
    // One action per option, each named by its number, so the history shows which chart was asked
    // for.
    for (int i = 0; i < OptionCount; ++i) {
        ifClickable(c.option(i), optionPoint(c.option(i)), QStringLiteral("option %1").arg(i),
                    [this, i] { chooseChart(i); });
    }
    QToolButton* clean = c.cmdClean;
    ifClickable(clean, centre(clean), QStringLiteral("Clean"), [this, clean] {
        click(clean, clean->rect().center());
        const FrmMainControls& now = main()->controls();
        // The box and every slot must be empty, Frame3 hidden, the box enabled and Elaborates
        // disabled.
        bool empty = now.txtIcao()->text().isEmpty();
        for (int n = 0; n < Slots::Count; ++n) {
            empty = empty && now.slot(n)->text().isEmpty();
        }
        if (!empty || now.Frame3->isVisible() || !now.txtIcao()->isEnabled() || now.cmdElabora->isEnabled()) {
            fail(QStringLiteral("Clean did not give the Cleaned state"));
        }
    });
    QToolButton* print = c.cmdStampa;
    ifClickable(print, centre(print), QStringLiteral("Print"), [this, print] {
        // Available for 80% of prints; either way Print must send exactly one image, and clearing
        // the images lets the next Print count from zero.
        m_printer.printerAvailable = chance(80);
        click(print, print->rect().center());
        if (m_printer.images.size() != 1) {
            fail(QStringLiteral("Print sent %1 images").arg(m_printer.images.size()));
        }
        m_printer.images.clear();
    });
    QToolButton* info = c.cmdInfo;
    // Info has no check of its own; brokenRule after the step still applies.
    ifClickable(info, centre(info), QStringLiteral("Info"), [info] { click(info, info->rect().center()); });
    QToolButton* closeInfo = c.Command2;
    ifClickable(closeInfo, centre(closeInfo), QStringLiteral("Info's Exit"), [this, closeInfo] {
        click(closeInfo, closeInfo->rect().center());
        if (main()->controls().fraUscita->isVisible() || ended()) {
            fail(QStringLiteral("the information panel's Exit did more than close the panel"));
        }
    });
    for (QLabel* label : c.Label4) {
        // Each mail link must open exactly one URL per click.
        ifClickable(label, centre(label), QStringLiteral("mail link (%1)").arg(label->objectName()), [this, label] {
            const qsizetype before = m_urls.opened.size();
            click(label, label->rect().center());
            if (m_urls.opened.size() != before + 1) {
                fail(QStringLiteral("the mail link was not opened once"));
            }
        });
    }
    QToolButton* exit = c.cmdExit;
    ifClickable(exit, centre(exit), QStringLiteral("Exit, No"), [this, exit] {
        // A No answer should change nothing; brokenRule after the step catches any change.
        m_questions.answer = false;
        click(exit, exit->rect().center());
    });
    QToolButton* link = c.cmdLink;
    ifClickable(link, centre(link), QStringLiteral("Link to FS"), [this] { linkToFs(); });
    if (m_mayEnd && chance(25)) {
        ifClickable(exit, centre(exit), QStringLiteral("Exit, Yes"), [this, exit] {
            m_questions.answer = true;
            click(exit, exit->rect().center());
            if (m_programEnds != 1) {
                fail(QStringLiteral("Exit answered Yes did not end the program"));
            }
        });
        // Offered without a clickability test, because close() is called on the window directly.
        actions.append({QStringLiteral("close the main window's frame"), [this] {
                            main()->close();
                            if (m_programEnds != 1) {
                                fail(QStringLiteral("closing the main window did not end the program"));
                            }
                        }});
    }
    return actions;
}

void RandomSession::typeCode() {
    UpperCaseLineEdit* box = main()->controls().txtIcao();
    const QString code = SampleCodes.at(std::uniform_int_distribution<qsizetype>(0, SampleCodes.size() - 1)(m_random));
    const QString before = box->text();
    QString expected;
    // 70% of the time the code replaces the box's text, otherwise it is added after it; the box
    // keeps four characters, so "LI" followed by "LIR" gives "LILI".
    if (chance(70)) {
        // Over what is there: select all, then type (or delete, for nothing).
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (code.isEmpty()) {
            // Select-all followed by typing nothing would leave the old text, so Backspace clears
            // the selection and the box holds "".
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        expected = capitalised(code).left(4);
    } else {
        // After what is there; the box takes four characters.
        QTest::keyClick(box, Qt::Key_End);
        expected = (before + capitalised(code)).left(4);
    }
    m_history.last() += QStringLiteral(" \"%1\"").arg(code);
    QTest::keyClicks(box, code);
    if (box->text() != expected) {
        fail(QStringLiteral("the box holds \"%1\", not \"%2\"").arg(box->text(), expected));
    }
    // Any change of the text must enable Elaborates again.
    if (box->text() != before && !main()->controls().cmdElabora->isEnabled()) {
        fail(QStringLiteral("a change of the code left \"&Elaborates\" disabled"));
    }
}

void RandomSession::chooseChart(int option) {
    const FrmMainControls& c = main()->controls();
    click(c.option(option), optionPoint(c.option(option)));
    m_chartChosen = true;
    // Found only for the last code looked up (not the box's text) being LIRF and the option being
    // 0, 1 or 6; for example LSZH with option 1 must show NO AERODROME CHART AVAILABLE.
    const bool present = m_currentIcao == QLatin1String("LIRF") && LirfCharts.contains(option);
    QLabel* message = c.slot(Slots::Message);
    if (present) {
        m_currentChartPath = m_program.lirfChart(option);
        const QtPdfViewer* viewer = main()->findChild<QtPdfViewer*>(QStringLiteral("openPDF"));
        if (message->isVisible() || viewer->documentPath() != m_currentChartPath || !viewer->isVisible()) {
            fail(QStringLiteral("chart %1 is not shown").arg(option));
        }
    } else if (!message->isVisible() || message->text() != QLatin1String(MissingMessages[option])) {
        fail(QStringLiteral("no missing-chart message for option %1").arg(option));
    }
    // Present or missing, a chart choice enables Link to FS.
    if (!c.cmdLink->isEnabled()) {
        fail(QStringLiteral("a chart choice left \"&Link to FS\" disabled"));
    }
}

void RandomSession::linkToFs() {
    QToolButton* link = main()->controls().cmdLink;
    click(link, link->rect().center());
    FrmFS9* window = flight();
    if (!window || !window->isVisible()) {
        fail(QStringLiteral("\"&Link to FS\" did not show the in-flight window"));
        // Stops here so that the viewer lookup below does not run without a window.
        return;
    }
    auto* viewer = window->findChild<QtPdfViewer*>(QStringLiteral("openPDF2"));
    // The in-flight viewer must open the chart last shown in the main window.
    if (viewer->documentPath() != m_currentChartPath) {
        fail(QStringLiteral("the in-flight window opened \"%1\"").arg(viewer->documentPath()));
    }
}

QList<RandomSession::Action> RandomSession::flightActions() {
    QList<Action> actions;
    // The two tray actions are offered whether or not the window is shown; menu bar, minimise and
    // frame close need it shown.
    actions.append({QStringLiteral("tray: other event"), [this] {
                        const bool shown = flight()->isVisible();
                        m_tray.otherEvent();
                        if (flight()->isVisible() != shown) {
                            fail(QStringLiteral("a tray event changed whether the window is shown"));
                        }
                    }});
    actions.append({QStringLiteral("tray: right click"), [this] {
                        const bool shown = flight()->isVisible();
                        m_tray.rightClick();
                        QMenu* menu = m_tray.menu;
                        if (!menu || menu != flight()->appsMenu() || flight()->isVisible() != shown) {
                            fail(QStringLiteral("a right click on the icon did more than leave mApps to the tray"));
                            return;
                        }
                        // The tray opens the menu the window handed it.
                        menu->popup(QPoint(100, 100));
                        if (chance(20)) {
                            m_history.last() += QStringLiteral(", menu closed");
                            QTest::keyClick(menu, Qt::Key_Escape);
                            return;
                        }
                        // true makes each item a click inside the open pop-up rather than a
                        // trigger.
                        const QList<Action> items = trayMenuActions(true);
                        const Action& item =
                            items.at(std::uniform_int_distribution<qsizetype>(0, items.size() - 1)(m_random));
                        m_history.last() += QStringLiteral(", ") + item.name;
                        item.run();
                    }});
    if (flight()->isVisible()) {
        for (const Action& item : trayMenuActions(false)) {
            actions.append({QStringLiteral("menu bar: ") + item.name, item.run});
        }
        actions.append({QStringLiteral("minimise"), [this] {
                            FrmFS9* window = flight();
                            window->setWindowState(window->windowState() | Qt::WindowMinimized);
                            // With a tray host, minimising must hide the window; without one it
                            // must stay visible. The check fails when visibility equals tray
                            // availability.
                            if (window->isVisible() == m_tray.available) {
                                fail(
                                    QStringLiteral("minimising left the window %1")
                                        .arg(window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden")));
                            }
                        }});
        actions.append({QStringLiteral("close the in-flight window's frame"), [this] {
                            FrmFS9* window = flight();
                            // The close must be refused: close() returns false and the same window
                            // stays loaded and shown.
                            const bool closed = window->close();
                            if (closed || !flight() || !window->isVisible()) {
                                fail(QStringLiteral("a close request from the frame was not refused"));
                            }
                        }});
    }
    return actions;
}

// The four commands of mApps; from the tray's pop-up (clicked in the open menu) or the menu bar.
QList<RandomSession::Action> RandomSession::trayMenuActions(bool fromPopup) {
    const auto chooser = [this, fromPopup](const char* name) {
        // The action is found by name when the command runs, so it belongs to whichever in-flight
        // window is loaded then; from the pop-up it is clicked at the centre of its item,
        // otherwise triggered directly.
        return [this, fromPopup, name] {
            QAction* action = flight()->findChild<QAction*>(QLatin1String(name));
            if (fromPopup) {
                QMenu* menu = m_tray.menu;
                click(menu, menu->actionGeometry(action).center());
            } else {
                action->trigger();
            }
        };
    };
    QList<Action> actions;
    actions.append({QStringLiteral("New Airport"), [this, choose = chooser(MenuItems[0])] { newAirport(choose); }});
    actions.append(
        {QStringLiteral("Another Procedure"), [this, choose = chooser(MenuItems[1])] { anotherProcedure(choose); }});
    actions.append({QStringLiteral("Restore"), [this, choose = chooser(MenuItems[2])] {
                        choose();
                        if (!flight()->isVisible() || flight()->isMinimized()) {
                            fail(QStringLiteral("Restore did not show the window in its normal state"));
                        }
                    }});
    actions.append({QStringLiteral("Exit, No"), [this, choose = chooser(MenuItems[3])] {
                        const bool shown = flight()->isVisible();
                        m_questions.answer = false;
                        choose();
                        if (!flight() || flight()->isVisible() != shown || m_programEnds != 0) {
                            fail(QStringLiteral("Exit answered No changed something"));
                        }
                    }});
    if (m_mayEnd && chance(25)) {
        // Ending must happen once, and the tray icon must already be gone when the end callback
        // runs.
        actions.append({QStringLiteral("Exit, Yes"), [this, choose = chooser(MenuItems[3])] {
                            m_questions.answer = true;
                            choose();
                            if (m_programEnds != 1 || m_iconsAtEnd != 0) {
                                fail(QStringLiteral("Exit answered Yes ended the program %1 times with %2 icons")
                                         .arg(m_programEnds)
                                         .arg(m_iconsAtEnd));
                            }
                        }});
    }
    return actions;
}

void RandomSession::newAirport(const std::function<void()>& choose) {
    const QPointer<FrmMain> before = main();
    choose();
    // The old windows are released with deleteLater; delivering those deletions makes `before`
    // null if the old main window was destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Updated before the checks, so brokenRule expects the new window's values even if this
    // command failed.
    m_returnFlag = 0;
    m_mainInstance = main();
    m_chartChosen = false;
    if (!before.isNull() || !main() || flight()) {
        fail(QStringLiteral("New Airport did not unload both windows and load the main window again"));
        return;
    }
    // The return layout: no MANAGEMENT frame, nothing of the airport, the entry box ready.
    const FrmMainControls& c = main()->controls();
    // The return layout: no MANAGEMENT frame, nothing of the airport, the entry box ready.
    if (c.Frame3->isVisible() || c.Frame4->isVisible() || !c.txtIcao()->isEnabled() || !c.txtIcao()->text().isEmpty() ||
        !c.slot(Slots::Name)->text().isEmpty()) {
        fail(QStringLiteral("the main window came back without the return layout"));
    }
}

void RandomSession::anotherProcedure(const std::function<void()>& choose) {
    const FrmMainControls& c = main()->controls();
    const QString airport = c.slot(Slots::Name)->text();
    const bool option0 = c.option(0)->isChecked();
    choose();
    // Another Procedure returns to the same main window, so its controls read before the command
    // are compared after it.
    m_returnFlag = 1;
    if (flight() || !main()->isVisible() || c.slot(Slots::Name)->text() != airport ||
        c.option(0)->isChecked() != option0) {
        fail(QStringLiteral("Another Procedure did not show the main window as it was left"));
        return;
    }
    // Option 0 keeps the state it had before the command; options 1 to 6 must all be unchecked.
    for (int i = 1; i < OptionCount; ++i) {
        if (c.option(i)->isChecked()) {
            fail(QStringLiteral("option %1 is still selected after Another Procedure").arg(i));
        }
    }
}
