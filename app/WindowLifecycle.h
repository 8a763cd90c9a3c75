#pragma once

#include "app/ManagedWindow.h"
#include "app/SharedValues.h"
#include "app/WindowCommands.h"

#include <functional>

// Loads, shows, hides and unloads the two windows, and keeps the values they share. At most one
// instance of each window exists; a window is destroyed only through its own unloadWindow(), which
// defers the deletion, so a window may call in here from one of its own handlers.
// Runs on the UI thread only.
class WindowLifecycle : public WindowCommands {
public:
    // Ends the program at once, without asking any window (the real one exits the event loop).
    using ProgramEnd = std::function<void()>;

    WindowLifecycle(WindowFactory& factory, ProgramEnd programEnd);
    // Deletes the windows still loaded: by then the event loop has ended and no handler runs.
    ~WindowLifecycle() override;
    WindowLifecycle(const WindowLifecycle&) = delete;
    WindowLifecycle& operator=(const WindowLifecycle&) = delete;

    // Program start: load the main window, then show and activate it.
    void start();

    const SharedValues& shared() const override { return m_shared; }
    SharedValues::MainLayout mainWindowLoaded() override;
    void codeLookedUp(const QString& code) override;
    void chartShown(const QString& path) override;
    void linkToFs() override;
    void newAirport() override;
    void anotherProcedure() override;
    void endProgram() override;

    // The loaded windows, or null when not loaded.
    ManagedWindow* mainWindow() const { return m_main; }
    ManagedWindow* flightWindow() const { return m_flight; }

private:
    // Shows the main window, loading it first when it is not loaded.
    void showMain();
    // UnloadAllForms: every loaded window, in load order, through its own unload.
    void unloadAllForms();
    static void unload(ManagedWindow*& window);

    WindowFactory& m_factory;
    ProgramEnd m_programEnd;
    SharedValues m_shared;
    ManagedWindow* m_main = nullptr;
    ManagedWindow* m_flight = nullptr;
};
