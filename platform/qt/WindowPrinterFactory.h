#pragma once

#include "platform/WindowPrinter.h"

#include <QObject>

// The root object of the printer's plugin, libskyfolio-print.so beside the program, which
// LazyWindowPrinter loads at the first print: makes the printer.
class WindowPrinterFactory {
public:
    virtual ~WindowPrinterFactory() = default;

    virtual WindowPrinter* makePrinter() = 0;
};

// The number after the slash is the interface's version: it changes with any change to this class
// or to WindowPrinter, so that a plugin made for other ones is refused.
#define SKYFOLIO_WINDOW_PRINTER_FACTORY_IID "org.skyfolio.WindowPrinterFactory/2"
Q_DECLARE_INTERFACE(WindowPrinterFactory, SKYFOLIO_WINDOW_PRINTER_FACTORY_IID)

namespace WindowPrinterPlugin {
// The plugin's file name, found beside the program.
inline constexpr char FileName[] = "libskyfolio-print.so";
} // namespace WindowPrinterPlugin
