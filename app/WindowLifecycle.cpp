/*
 * Carries out the window commands. Intents that change shared values go straight to m_shared.
 * Windows are loaded through the factory only when they must be shown. Unloads go through
 * unload(), which clears the owning pointer before the window's own unloadWindow() runs.
 */
#include "app/WindowLifecycle.h"

#include <utility>

WindowLifecycle::WindowLifecycle(WindowFactory& factory, ProgramEnd programEnd)
    : m_factory(factory), m_programEnd(std::move(programEnd)) {}

WindowLifecycle::~WindowLifecycle() {
    delete m_flight;
    delete m_main;
}

void WindowLifecycle::start() {
    showMain();
}

SharedValues::MainLayout WindowLifecycle::mainWindowLoaded() {
    return m_shared.mainWindowLoaded();
}

void WindowLifecycle::codeLookedUp(const QString& code) {
    m_shared.codeLookedUp(code);
}

void WindowLifecycle::chartShown(const QString& path) {
    m_shared.chartShown(path);
}

void WindowLifecycle::linkToFs() {
    // Hiding keeps the main window loaded, so anotherProcedure() can show it again as it was.
    if (m_main)
        m_main->hideWindow();
    if (!m_flight)
        m_flight = m_factory.loadFlight(*this);
    m_flight->showAndActivate();
}

void WindowLifecycle::newAirport() {
    // Clearing m_main here makes showMain() load a new main window, and that window's load reads
    // the ReturnFlag set on the next line.
    unloadAllForms();
    m_shared.returnedForMainWindow();
    showMain();
}

void WindowLifecycle::anotherProcedure() {
    // m_main is left loaded (only hidden by linkToFs), so showMain() shows the same window again
    // rather than loading a new one.
    unload(m_flight);
    m_shared.returnedForMainWindow();
    showMain();
}

void WindowLifecycle::endProgram() {
    m_programEnd();
}

void WindowLifecycle::showMain() {
    if (!m_main)
        m_main = m_factory.loadMain(*this);
    m_main->showAndActivate();
}

void WindowLifecycle::unloadAllForms() {
    // The main window is always loaded first.
    unload(m_main);
    unload(m_flight);
}

void WindowLifecycle::unload(ManagedWindow*& window) {
    if (!window)
        return;
    // Drop the pointer first: the window may call back in here while it unloads.
    ManagedWindow* const unloading = std::exchange(window, nullptr);
    unloading->unloadWindow();
}
