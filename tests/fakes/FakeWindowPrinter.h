#pragma once

#include "platform/WindowPrinter.h"

#include <QImage>
#include <QList>
#include <QSizeF>

// A printer that is there or not; keeps every picture it was sent, and its size, also when it
// refused it.
class FakeWindowPrinter : public WindowPrinter {
public:
    bool print(const QImage& picture, const QSizeF& inches) override {
        images.append(picture);
        sizes.append(inches);
        return printerAvailable;
    }

    bool printerAvailable = true;
    QList<QImage> images;
    // inches
    QList<QSizeF> sizes;
};
