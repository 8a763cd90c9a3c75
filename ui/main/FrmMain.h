#pragma once

#include "airport/SlotPanel.h"
#include "app/ManagedWindow.h"
#include "charts/PdfViewer.h"
#include "ui/main/FrmMainControls.h"

#include <QString>
#include <QWidget>

class AircraftFeed;
class AircraftItem;
class QuestionBox;
class SoundPlayer;
class UrlOpener;
class WindowCommands;
class WindowPrinter;

// Where the main window reads from: the start-up sounds lie in the program folder, airports.txt
// and the chart library Airports in the data folder (DataFolder), both chosen once at start.
struct FrmMainFolders {
    QString program;
    QString data;
};

// The platform services the main window uses; they outlive it.
struct FrmMainServices {
    QuestionBox& questions;
    SoundPlayer& sounds;
    WindowPrinter& printer;
    UrlOpener& urls;
    ViewerFactory makeViewer;
    // Where the aircraft is; null without a position link (nothing of it shows then).
    AircraftFeed* aircraft = nullptr;
    // What the program says about the windowing system it runs on (sessionNotice), shown on a
    // line of its own under the controls; empty for none, and the window is as its table says.
    QString notice = {};
};

// The main window frmMain: airport lookup, chart choice and the MANAGEMENT commands. Creating it
// runs its load (layout by ReturnFlag, centring, start-up sounds); showAndActivate runs its
// activation. Runs on the UI thread only.
class FrmMain : public QWidget, public ManagedWindow, public SlotSink {
    Q_OBJECT

public:
    FrmMain(WindowCommands& commands, const FrmMainServices& services, FrmMainFolders folders);

    void showAndActivate() override;
    void hideWindow() override;
    void unloadWindow() override;

    void setSlotText(int n, const QString& text) override;

    const FrmMainControls& controls() const { return m_controls; }

    // The two panel layouts and the clearing of the airport data, each a fixed list of steps.
    void ShowWorkPanels();
    void HideWorkPanels();
    void ClearAirportData();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    // Makes the window taller by a line that shows notice, when there is one.
    void showNotice(const QString& notice);
    void load();
    void centre();
    void centreOnceFramed();
    void playStartSounds();
    void activate();

    void elaborate();
    void chooseChart(qint16 index);
    void optionChecked(int option, bool checked);
    void optionClicked(int option);
    void clean();
    void print();
    void exitProgram();
    void openMailLink();

    void deselect(int option);

    // Follows the aircraft when there is a feed (FollowedAircraft).
    void followAircraft();
    // The viewer's page bar, which holds the aircraft item.
    void showPageBar();
    // An airport chosen in the nearest list: Clean, when an airport is shown, then the code typed
    // and looked up.
    void lookUpNearest(const QString& code);

    WindowCommands& m_commands;
    FrmMainServices m_services;
    FrmMainFolders m_folders;
    // The outer frame is known only once the window manager has framed the window: the centring
    // is corrected once then.
    bool m_centredOnFrame = false;
    // The program's own unload (new airport) is under way: closing must not end the program.
    bool m_unloading = false;
    // The option whose chart was just chosen because it became checked; -1 for none. The click
    // that checked it, if a click did, must not choose the chart a second time.
    int m_checkedOption = -1;
    AircraftItem* m_aircraft = nullptr;
    // Last: making the controls already sends the window events.
    FrmMainControls m_controls;
};
