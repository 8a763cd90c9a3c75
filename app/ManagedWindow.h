#pragma once

// A window as the window-lifecycle controller sees it. The controller creates windows through a
// WindowFactory (creation runs the window's load), and never touches their controls.
class ManagedWindow {
public:
    virtual ~ManagedWindow() = default;

    // Shows the window and runs its activation (it becomes the program's active window).
    virtual void showAndActivate() = 0;
    virtual void hideWindow() = 0;
    // The program's own unload: the close request (origin "program") is allowed, the unload rule
    // runs, and the window destroys itself once control is back in the event loop. The
    // controller drops its pointer right after this call.
    virtual void unloadWindow() = 0;
};

class WindowCommands;

class WindowFactory {
public:
    virtual ~WindowFactory() = default;

    // Create the window and run its load; it is not shown yet.
    virtual ManagedWindow* loadMain(WindowCommands& commands) = 0;
    virtual ManagedWindow* loadFlight(WindowCommands& commands) = 0;
};
