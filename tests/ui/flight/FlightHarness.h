#pragma once

#include "app/WindowLifecycle.h"
#include "charts/PdfViewer.h"
#include "fakes/FakeQuestionBox.h"
#include "fakes/FakeTrayService.h"
#include "fakes/FakeWindowStacking.h"
#include "ui/flight/FrmFS9.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

// A viewer that records what it was asked, and how many tray icons there were when it was asked
// to open its document (the load adds the icon first).
class RecordingViewer : public QWidget, public PdfViewer {
public:
    RecordingViewer(QWidget* parent, const FakeTrayService& tray) : QWidget(parent), m_tray(tray) {}

    QWidget* widget() override { return this; }
    void setViewerVisible(bool visible) override { calls << QStringLiteral("visible %1").arg(visible); }
    void openDocument(const QString& path) override {
        calls << QStringLiteral("open %1").arg(path);
        iconsWhenOpened = m_tray.iconCount;
    }
    void setNavigationBarVisible(bool visible) override { calls << QStringLiteral("bar %1").arg(visible); }
    void setAircraft(const std::optional<AircraftMark>& mark) override { aircraft = mark; }
    void setBarItem(QWidget* item) override {
        barItem = item;
        if (item) {
            item->setParent(this);
        }
    }

    QStringList calls;
    int iconsWhenOpened = -1;
    std::optional<AircraftMark> aircraft;
    QWidget* barItem = nullptr;

private:
    const FakeTrayService& m_tray;
};

// Stands in for the main window: a plain window that records ReturnFlag at its load and leaves it
// as it is, so that the flag the tests see is the one the in-flight window's commands wrote.
class StandInMain : public QWidget, public ManagedWindow {
public:
    explicit StandInMain(WindowCommands& commands);

    void showAndActivate() override { show(); }
    void hideWindow() override { hide(); }
    void unloadWindow() override {
        hide();
        deleteLater();
    }

    qint16 returnFlagAtLoad;
};

// The real window-lifecycle controller and in-flight window over fake services, with a stand-in
// main window.
class FlightHarness : public WindowFactory {
public:
    FlightHarness();

    ManagedWindow* loadMain(WindowCommands& commands) override;
    ManagedWindow* loadFlight(WindowCommands& commands) override;

    FrmFS9* flight() const { return dynamic_cast<FrmFS9*>(lifecycle.flightWindow()); }
    StandInMain* main() const { return dynamic_cast<StandInMain*>(lifecycle.mainWindow()); }
    RecordingViewer* viewer() const { return viewers.isEmpty() ? nullptr : viewers.last().data(); }
    // Start, then "&Link to FS" with a chart on record.
    FrmFS9* startAndLink(const QString& chartPath = QStringLiteral("/charts/LIRF/ADPRF2-1.PDF"));
    // Lets the event loop carry out the deferred deletions of unloaded windows.
    static void deleteUnloaded();

    FakeTrayService tray;
    FakeWindowStacking stacking;
    FakeQuestionBox questions;
    int mainLoads = 0;
    int programEnds = 0;
    int iconsAtProgramEnd = -1;
    QList<QPointer<RecordingViewer>> viewers;
    WindowLifecycle lifecycle;
};
