#pragma once

class QImage;

// Sends an image of a window to the default printer, without a dialog.
class WindowPrinter {
public:
    virtual ~WindowPrinter() = default;

    // False when there is no usable printer or the print job cannot start.
    virtual bool print(const QImage& image) = 0;
};
