#pragma once

#include "platform/WindowPrinter.h"

// QPrinter on the system's default printer. The picture is printed at the size it is given,
// shrunk to the printable area when it is larger, at the top left of the page.
class QtWindowPrinter : public WindowPrinter {
public:
    bool print(const QImage& picture, const QSizeF& inches) override;
};
