#pragma once

#include "platform/WindowPrinter.h"

#include <memory>

// The program's printer: QtWindowPrinter, which lives with Qt Print Support in the plugin
// libskyfolio-print.so beside the program and is loaded at the first print. Without that plugin
// (missing, broken, or of another version) nothing is printed and print() returns false, as it does
// without a printer; the plugin is then looked for again at the next print.
class LazyWindowPrinter : public WindowPrinter {
public:
    LazyWindowPrinter();
    ~LazyWindowPrinter() override;
    LazyWindowPrinter(const LazyWindowPrinter&) = delete;
    LazyWindowPrinter& operator=(const LazyWindowPrinter&) = delete;

    bool print(const QImage& picture, const QSizeF& inches) override;

private:
    std::unique_ptr<WindowPrinter> m_printer;
};
