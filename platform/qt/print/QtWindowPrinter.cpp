#include "platform/qt/print/QtWindowPrinter.h"

#include "ui/Twips.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

bool QtWindowPrinter::print(const QImage& image) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull() || image.isNull()) {
        return false;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Skyfolio"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QSizeF onPaper = image.deviceIndependentSize() * (printer.resolution() / Twips::screenDpi());
    const QSizeF page = painter.viewport().size();
    const bool fits = onPaper.width() <= page.width() && onPaper.height() <= page.height();
    const QSizeF size = fits ? onPaper : onPaper.scaled(page, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return painter.end();
}
