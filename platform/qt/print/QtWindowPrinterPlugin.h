#pragma once

#include "platform/qt/WindowPrinterFactory.h"

#include <QObject>

// The root object of libskyfolio-print.so: makes QtWindowPrinter printers.
class QtWindowPrinterPlugin : public QObject, public WindowPrinterFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SKYFOLIO_WINDOW_PRINTER_FACTORY_IID)
    Q_INTERFACES(WindowPrinterFactory)

public:
    WindowPrinter* makePrinter() override;
};
