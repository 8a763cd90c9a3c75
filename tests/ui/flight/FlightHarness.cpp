/*
 * Drives the real window lifecycle over fake services: main loads make a counted StandInMain, and
 * in-flight loads make an FrmFS9 whose viewers are RecordingViewers collected in viewers.
 */
#include "FlightHarness.h"

#include "ui/main/ProgramLook.h"

#include <QCoreApplication>
#include <QEvent>

StandInMain::StandInMain(WindowCommands& commands) : returnFlagAtLoad(commands.shared().ReturnFlag) {}

FlightHarness::FlightHarness()
    : lifecycle(*this, [this] {
          ++programEnds;
          iconsAtProgramEnd = tray.iconCount;
      }) {
    ProgramLook::install();
}

ManagedWindow* FlightHarness::loadMain(WindowCommands& commands) {
    ++mainLoads;
    return new StandInMain(commands);
}

ManagedWindow* FlightHarness::loadFlight(WindowCommands& commands) {
    auto makeViewer = [this](QWidget* parent, int) {
        auto* viewer = new RecordingViewer(parent, tray);
        viewers << viewer;
        return static_cast<PdfViewer*>(viewer);
    };
    return new FrmFS9(commands, {tray, stacking, questions, makeViewer});
}

FrmFS9* FlightHarness::startAndLink(const QString& chartPath) {
    lifecycle.start();
    lifecycle.codeLookedUp(QStringLiteral("LIRF"));
    lifecycle.chartShown(chartPath);
    lifecycle.linkToFs();
    return flight();
}

void FlightHarness::deleteUnloaded() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
