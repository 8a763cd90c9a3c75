/*
 * Prints one picture on the system's default printer at a requested size in inches, scaled down
 * only when it overflows the painter's viewport.
 */
#include "platform/qt/print/QtWindowPrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSizeF>

bool QtWindowPrinter::print(const QImage& picture, const QSizeF& inches) {
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull() || picture.isNull()) {
        return false;
    }
    QPrinter printer(defaultPrinter, QPrinter::HighResolution);
    printer.setDocName(QStringLiteral("Skyfolio"));
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    // Inches times the printer's dots per inch give device pixels: 4 by 3 inches at 1200 dpi is
    // 4800 by 3600.
    const QSizeF onPaper = inches * printer.resolution();
    const QSizeF page = painter.viewport().size();
    const bool fits = onPaper.width() <= page.width() && onPaper.height() <= page.height();
    // Scaling keeps the aspect ratio, so one side fills the page and the other ends up smaller.
    const QSizeF size = fits ? onPaper : onPaper.scaled(page, Qt::KeepAspectRatio);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), picture);
    // The result of end() becomes the print's result.
    return painter.end();
}
