#pragma once

#include <QString>

// What the program says once at start, on standard error and in the main window, about the
// windowing system it runs on; empty when it has nothing to say. Natively on Wayland no protocol
// lets an ordinary window stay above the others, as the in-flight window does through X11:
// platformName is QGuiApplication::platformName() ("wayland", "wayland-egl", "xcb", ...).
QString sessionNotice(const QString& platformName);
