/*
 * Makes the real printer with the plugin's factory on the first print() that finds the plugin,
 * then keeps it and hands every later print straight to it.
 */
#include "platform/qt/LazyWindowPrinter.h"

#include "platform/qt/ProgramPlugin.h"
#include "platform/qt/WindowPrinterFactory.h"

LazyWindowPrinter::LazyWindowPrinter() = default;
LazyWindowPrinter::~LazyWindowPrinter() = default;

bool LazyWindowPrinter::print(const QImage& picture, const QSizeF& inches) {
    if (!m_printer) {
        auto* factory = ProgramPlugin::factory<WindowPrinterFactory>(WindowPrinterPlugin::FileName);
        if (!factory) {
            return false;
        }
        m_printer.reset(factory->makePrinter());
    }
    return m_printer->print(picture, inches);
}
