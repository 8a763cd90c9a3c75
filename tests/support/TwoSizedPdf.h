#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

// Writes a chart of two pages of different sizes: an A4 page upright (595 x 842 points), then an
// A3 page on its side (1191 x 842 points), each with its size as text.
inline void writeTwoSizedPdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawText(100, 100, QStringLiteral("A4"));
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.newPage();
    painter.drawText(100, 100, QStringLiteral("A3"));
}
