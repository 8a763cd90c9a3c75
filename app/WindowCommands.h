#pragma once

#include "app/SharedValues.h"

// What a window may ask of the window-lifecycle controller. Windows never reach into each other:
// every load, show, hide and unload of another window goes through here.
class WindowCommands {
public:
    virtual ~WindowCommands() = default;

    virtual SharedValues& shared() = 0;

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
