#include "platform/qt/LazyWindowPrinter.h"

#include "platform/qt/ProgramLibrary.h"

namespace {

constexpr char LibraryFile[] = "libskyfolio-print.so";
constexpr char MakePrinterSymbol[] = "skyfolioMakeWindowPrinter";
using MakePrinter = WindowPrinter* (*)();

} // namespace

LazyWindowPrinter::LazyWindowPrinter() = default;
LazyWindowPrinter::~LazyWindowPrinter() = default;

bool LazyWindowPrinter::print(const QImage& image) {
    if (!m_printer) {
        const auto make = reinterpret_cast<MakePrinter>(ProgramLibrary::symbol(LibraryFile, MakePrinterSymbol));
        if (!make) {
            return false;
        }
        m_printer.reset(make());
    }
    return m_printer->print(image);
}
