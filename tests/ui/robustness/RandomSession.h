#pragma once

#include "../main/MainWindowFixture.h"

#include "app/WindowLifecycle.h"
#include "charts/view/ViewerSession.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowStacking.h"

#include <QPointer>
#include <QStringList>

#include <random>

class FrmFS9;

// One run of the program as a user might play it: the real main and in-flight windows with the
// window-lifecycle controller over fake services, driven by random user events that a user could
// give at that moment (only visible, enabled, uncovered controls are clicked; the in-flight window's
// menu bar only while it is shown). After every step it checks the rules that hold whatever the
// user did, and the particular outcome of the step. Runs on the UI thread only.
class RandomSession : public WindowFactory {
public:
    // program is shared by many sessions; seed fixes every choice of the run.
    RandomSession(const ProgramDir& program, quint32 seed);
    ~RandomSession() override;
    RandomSession(const RandomSession&) = delete;
    RandomSession& operator=(const RandomSession&) = delete;

    ManagedWindow* loadMain(WindowCommands& commands) override;
    ManagedWindow* loadFlight(WindowCommands& commands) override;

    // Starts the program and plays up to `steps` user events, or until the program ends. Returns
    // an empty string when every check held, else what failed, with the steps that led there.
    QString play(int steps);

    int stepsPlayed() const { return m_played; }
    bool ended() const { return m_programEnds > 0; }

private:
    struct Action {
        QString name;
        std::function<void()> run;
    };

    QList<Action> mainWindowActions();
    QList<Action> flightActions();
    QList<Action> trayMenuActions(bool hidingAfter);
    void typeCode();
    void chooseChart(int option);
    void linkToFs();
    void newAirport(const std::function<void()>& choose);
    void anotherProcedure(const std::function<void()>& choose);

    // The rules every step must leave true; the first broken one, or empty.
    QString brokenRule() const;
    void fail(const QString& what);
    FrmMain* main() const;
    FrmFS9* flight() const;
    bool chance(int percent);

    const ProgramDir& m_program;
    std::mt19937 m_random;
    FakeQuestionBox m_questions;
    FakeSoundPlayer m_sounds;
    FakeWindowPrinter m_printer;
    FakeUrlOpener m_urls;
    FakeTrayService m_tray;
    FakeWindowStacking m_stacking;
    int m_programEnds = 0;
    int m_iconsAtEnd = -1;
    // The viewers' places and night mode, as main() shares them.
    ViewerSession m_viewerSession;
    WindowLifecycle m_lifecycle;

    // What the rules say the shared values are now.
    qint16 m_returnFlag = 0;
    QString m_currentIcao;
    QString m_currentChartPath;
    // The main window instance and whether a chart was chosen in it since its load.
    QPointer<FrmMain> m_mainInstance;
    bool m_chartChosen = false;
    // Whether "&Exit" and the frame's close may end this run.
    bool m_mayEnd = false;

    // The step being played, counted from 1, and the steps played to their end.
    int m_steps = 0;
    int m_played = 0;
    QStringList m_history;
    QString m_failure;
};
