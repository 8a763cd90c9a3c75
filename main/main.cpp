#include "airport/AirportIndexLoader.h"
#include "app/DataFolder.h"
#include "app/SessionNotice.h"
#include "app/StartOptions.h"
#include "app/WindowLifecycle.h"
#include "charts/DataFolderNames.h"
#include "charts/qt/GeoreferencePlugin.h"
#include "charts/qt/QtPdfViewer.h"
#include "charts/view/ViewerSession.h"
#include "main/LinkedAircraftFeed.h"
#include "platform/qt/AfterFirstFrame.h"
#include "platform/qt/FontConfigPreload.h"
#include "platform/qt/LazyWindowPrinter.h"
#include "platform/qt/QtQuestionBox.h"
#include "platform/qt/QtSoundPlayer.h"
#include "platform/qt/QtTrayService.h"
#include "platform/qt/QtUrlOpener.h"
#include "platform/qt/QtWindowStacking.h"
#include "sim/qt/SimLink.h"
#include "ui/flight/FrmFS9.h"
#include "ui/main/FrmMain.h"
#include "ui/main/ProgramLook.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <utility>

namespace {

// The real platform services, one of each for the program's life.
struct Services {
    QtQuestionBox questions;
    QtSoundPlayer sounds;
    LazyWindowPrinter printer;
    QtUrlOpener urls;
    QtTrayService tray;
    QtWindowStacking stacking;
};

// Makes the two windows over the real services and the program's chart viewer; making one runs
// its load.
class ProgramWindows : public WindowFactory {
public:
    ProgramWindows(Services& services, FrmMainFolders folders, ViewerFactory viewers, AircraftFeed* aircraft,
                   QString notice)
        : m_services(services), m_folders(std::move(folders)), m_viewers(std::move(viewers)), m_aircraft(aircraft),
          m_notice(std::move(notice)) {}

    ManagedWindow* loadMain(WindowCommands& commands) override {
        return new FrmMain(commands,
                           {m_services.questions, m_services.sounds, m_services.printer, m_services.urls, m_viewers,
                            m_aircraft, m_notice},
                           m_folders);
    }
    ManagedWindow* loadFlight(WindowCommands& commands) override {
        return new FrmFS9(commands, {m_services.tray, m_services.stacking, m_services.questions, m_viewers, m_aircraft,
                                     m_folders.data});
    }

private:
    Services& m_services;
    const FrmMainFolders m_folders;
    const ViewerFactory m_viewers;
    AircraftFeed* const m_aircraft;
    const QString m_notice;
};

// Qt aborts when it finds no display; say what to do instead.
bool displayGiven(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return true;
        }
    }
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// Stay-on-top and the tray icon of the in-flight window go through X11: on a Wayland session the
// program runs through XWayland, falling back to Wayland where there is none (Qt's Wayland plugin,
// which the package depends on). A platform the user chose (QT_QPA_PLATFORM, or -platform, which
// wins over it) is left alone.
void preferXWayland() {
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland");
    }
}

} // namespace

int main(int argc, char* argv[]) {
    // A handful of threads that allocate little (the chart renderers, the sound): one heap for all
    // of them, rather than a heap each whose freed pages stay with the process.
    mallopt(M_ARENA_MAX, 1);
    // Pictures of pages come and go by the megabyte. By default the C library raises the size from
    // which it maps memory of its own each time such a block is freed, and then keeps the freed
    // memory of later ones: a fixed threshold gives every picture back to the system when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // --help and --version are answered without a display, and the program ends.
    if (const std::optional<int> answered = StartOptions::answer(argc, argv)) {
        return *answered;
    }
    if (!displayGiven(argc, argv)) {
        std::fprintf(stderr,
                     "Skyfolio needs a display, and none is set (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM).\n"
                     "Start it on a desktop session, or under a virtual X server:\n"
                     "    xvfb-run -a -s \"-screen 0 1280x1024x24\" %s\n",
                     argv[0]);
        return 1;
    }
    preferXWayland();
    FontConfigPreload fontConfig;
    QApplication app(argc, argv);
    fontConfig.wait();
    QApplication::setApplicationName(QStringLiteral("Skyfolio"));
    // The desktop entry skyfolio.desktop: docks and task bars show its icon and name for the windows.
    QGuiApplication::setDesktopFileName(QStringLiteral("skyfolio"));
    // Natively on Wayland the in-flight window cannot stay on top: said once here, and in the main
    // window whenever it shows.
    const QString notice = sessionNotice(QGuiApplication::platformName());
    if (!notice.isEmpty()) {
        std::fprintf(stderr, "skyfolio: %s\n", qPrintable(notice));
    }
    // The fonts and the style, once for both windows, before either is made.
    ProgramLook::install();
    // Windows are unloaded and loaded again (a new airport); the program ends only when asked to.
    QApplication::setQuitOnLastWindowClosed(false);

    Services services;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataFolder = DataFolder::inUse(programFolder).path;
    const QString airportsFile = DataFolderNames::airportsFileIn(dataFolder);
    // Where each chart was left in this run, and night mode: shared by both windows' viewers, which
    // read charts' georeferences through their plugin, placing pages by the data file's runways,
    // and offer those runways' ends when the user places a chart by hand.
    ViewerSession viewerSession(GeoreferencePlugin::sourceFor(airportsFile),
                                GeoreferencePlugin::airportFor(airportsFile));
    // The position link --sim chooses, opened once the first window has been painted, and the
    // airports' loader; the windows see them through the feed alone. None for off.
    const SimMode simMode = StartOptions::simMode(QApplication::arguments());
    AirportIndexLoader airports;
    std::unique_ptr<SimLink> link;
    std::unique_ptr<LinkedAircraftFeed> aircraft;
    if (simMode.kind != SimMode::Kind::Off) {
        aircraft = std::make_unique<LinkedAircraftFeed>(airports, airportsFile);
        new AfterFirstFrame(aircraft.get(), [&link, &aircraft, simMode] {
            SimLinkSettings settings;
            settings.mode = simMode;
            link = std::make_unique<SimLink>(settings);
            aircraft->follow(*link);
        });
    }
    int code = 0;
    {
        ProgramWindows windows(services, {programFolder, dataFolder}, qtViewers(viewerSession), aircraft.get(), notice);
        WindowLifecycle lifecycle(windows, [] { QCoreApplication::exit(0); });
        lifecycle.start();
        code = QApplication::exec();
    }
    // The windows are gone. A chart's georeference still being read is of no use to anyone now,
    // and what a read keeps (the placements' cache) is written whole or not at all: the program
    // ends without waiting for it.
    if (viewerSession.isReading()) {
        std::fflush(nullptr);
        std::_Exit(code);
    }
    return code;
}
