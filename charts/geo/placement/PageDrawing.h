#pragma once

#include <QRectF>
#include <QString>
#include <QtGlobal>

#include <vector>

// A page rendered to 8-bit grey, as shown (its /Rotate applied), its first row at the top. The
// pixels are borrowed: they must outlive any use of the picture.
struct PagePicture {
    const unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    qsizetype bytesPerLine = 0;
    // Pixels per page point: page point (x, y) is pixel (x * scale, y * scale).
    double scale = 1;
};

// A piece of a page's text (a line or a word) and its box in page points as shown (see
// ControlPoint).
struct PageText {
    QString text;
    QRectF box;
};

using PageTexts = std::vector<PageText>;
