#pragma once

#include "platform/WindowPrinter.h"

// QPrinter on the system's default printer. The image is printed at its size on the screen,
// shrunk to the printable area when it is larger, at the top left of the page.
class QtWindowPrinter : public WindowPrinter {
public:
    bool print(const QImage& image) override;
};
