#pragma once

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

// Writes a chart of two pages of different sizes: an A4 page upright (595 x 842 points), then an
// A3 page on its side (1191 x 842 points), each with a square drawn on it (no text: a test that
// keeps its application in a static would otherwise lose the font cache Qt makes for it).
inline void writeTwoSizedPdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    painter.drawRect(100, 100, 400, 400);
    writer.setPageSize(QPageSize(QPageSize::A3));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.newPage();
    painter.drawRect(100, 100, 400, 400);
}
