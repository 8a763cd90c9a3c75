/*
 * Each call creates a new QtWindowPrinter that the caller then owns.
 */
#include "platform/qt/print/QtWindowPrinterPlugin.h"

#include "platform/qt/print/QtWindowPrinter.h"

WindowPrinter* QtWindowPrinterPlugin::makePrinter() {
    return new QtWindowPrinter;
}
