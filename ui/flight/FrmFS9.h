#pragma once

#include "app/ManagedWindow.h"
#include "platform/TrayService.h"
#include "ui/flight/FlightWindowServices.h"
#include "ui/flight/FrmFS9Layout.h"

#include <QMainWindow>

class AircraftItem;
class QMenu;
class WindowCommands;

// The compact in-flight chart window: the chart last shown in the main window, kept above all
// other windows, with an icon in the tray and the menu mApps ("&Change or Exit") that leads back
// to the main window or ends the program. Created by its load and destroyed by its unload.
// Runs on the UI thread only.
class FrmFS9 : public QMainWindow, public ManagedWindow {
    Q_OBJECT
public:
    // The load: builds the window from its layout, centres it, adds the tray icon, opens
    // CurrentChartPath and keeps the window on top. The window is not shown yet.
    FrmFS9(WindowCommands& commands, FlightWindowServices services);

    void showAndActivate() override;
    void hideWindow() override;
    // The program's own unload, the only close the window allows: minimise, hide, destroy
    // (deferred, as this may run inside one of the window's own menu commands).
    void unloadWindow() override;

    QMenu* appsMenu() const { return m_apps; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    // An item of mApps that runs handler.
    void addMenuItem(const FrmFS9Layout::MenuItemSpec& item, void (FrmFS9::*handler)());
    void centre();
    void centreAgainOnceFramed();
    void onTrayEvent(TrayService::Event event);
    // Follows the aircraft when there is a feed (FollowedAircraft).
    void followAircraft();
    // A chart chosen in the nearest list, shown here only (CurrentChartPath stays as it is).
    void showNearestChart(const QString& code, int category);
    void setNormalState();

    void newAirport();
    void anotherProcedure();
    void restore();
    void exitProgram();

    WindowCommands& m_commands;
    FlightWindowServices m_services;
    QMenu* m_apps = nullptr;
    PdfViewer* m_viewer = nullptr;
    AircraftItem* m_aircraft = nullptr;
    // Until the window manager has framed the window, its outer size is not known: the load
    // centres by the size without the frame, and once the frame is known the window is centred
    // again, once.
    bool m_centredWithoutFrame = false;
};
