#pragma once

#include "app/SharedValues.h"

// What a window may ask of the window-lifecycle controller. Windows never reach into each other:
// every load, show, hide and unload of another window goes through here, and the shared values
// change only through the intent methods.
class WindowCommands {
public:
    virtual ~WindowCommands() = default;

    virtual const SharedValues& shared() const = 0;

    // The main window's load: which layout it starts with (ReturnFlag read and flipped).
    virtual SharedValues::MainLayout mainWindowLoaded() = 0;
    // A lookup began: CurrentIcao becomes code (trimmed by the caller).
    virtual void codeLookedUp(const QString& code) = 0;
    // The main window shows the chart at path, which is present: CurrentChartPath becomes path.
    virtual void chartShown(const QString& path) = 0;

    // "&Link to FS": hide the main window (it stays loaded) and show the in-flight window,
    // loading it first when it is not loaded.
    virtual void linkToFs() = 0;
    // "&New Airport": unload every window, ReturnFlag = 1, load and show the main window.
    // The caller has removed the tray icon before.
    virtual void newAirport() = 0;
    // "&Another Procedure": unload the in-flight window, ReturnFlag = 1, show the hidden main
    // window again as it was. The caller has removed the tray icon before.
    virtual void anotherProcedure() = 0;
    // Ends the program at once; no close-request or unload rule runs.
    virtual void endProgram() = 0;
};
