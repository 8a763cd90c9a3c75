#pragma once

#include "platform/WindowPrinter.h"

#include <QImage>
#include <QList>

// A printer that is there or not; keeps every image it was sent, also when it refused it.
class FakeWindowPrinter : public WindowPrinter {
public:
    bool print(const QImage& image) override {
        images.append(image);
        return printerAvailable;
    }

    bool printerAvailable = true;
    QList<QImage> images;
};
