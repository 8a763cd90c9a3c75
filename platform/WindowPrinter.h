#pragma once

class QImage;
class QSizeF;

// Sends a picture of a window to the default printer, without a dialog.
class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;

    // inches: the window's size on the screen, which the picture is printed at. False when there
    // is no usable printer or the print job cannot start.
    virtual bool print(const QImage& picture, const QSizeF& inches) = 0;
};
