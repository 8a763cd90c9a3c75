#pragma once

#include "charts/geo/GeoTransform.h"
#include "charts/geo/placement/PageDrawing.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QPdfDocument;

// A page of a PDF as placing it by its own drawing reads it: rendered off the screen to grey, and
// the pieces of its text it asks for with their boxes. Page points as shown: the page's /Rotate
// applied, y down.
class PdfPageDrawing {
public:
    // Of the pieces of a page's text (each line, and each word and each run of two or three words
    // of a line of several), which are wanted, one flag per piece. Qt PDF walks the whole page for
    // the box of each piece: ask for few.
    using TextFilter = std::function<std::vector<bool>(const QStringList& pieces)>;

    // Pixels per point: 150 dpi, or less for a page larger than MostPixels on a side.
    static constexpr double Dpi = 150;
    static constexpr int MostPixels = 3000;

    // The page (index from 0) of an open document; nothing for a page that does not render.
    // userToShown: the page's user space to page points as shown (PageGeoreference's), which turns
    // the text's boxes as Qt PDF turns the page's picture. QPdfDocument serialises its calls: any
    // thread may call this for a document of its own.
    static std::optional<PdfPageDrawing> read(QPdfDocument& document, int page, const Affine& userToShown,
                                              const TextFilter& wanted);

    // Borrows the picture's pixels: valid while this object lives.
    PagePicture picture() const;
    const PageTexts& texts() const { return m_texts; }

private:
    QImage m_grey;
    double m_scale = 1;
    PageTexts m_texts;
};
