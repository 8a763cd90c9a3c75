#include "charts/qt/geo/PdfPageDrawing.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include <algorithm>

namespace {

// A run of words in a line is a piece of at most this many words.
constexpr size_t MostWords = 3;
// At most this many boxes are asked for on a page, each a walk of the page's text: a page of
// thousands of labels costs no more than a chart's few dozen.
constexpr qsizetype MostBoxes = 200;

// The pieces of a page's text that filter wants, with their boxes.
PageTexts textPieces(QPdfDocument& document, int page, const Affine& userToShown,
                     const PdfPageDrawing::TextFilter& wanted) {
    // Qt PDF gives a box's left and top in user space, the top counted down from the height of the
    // page as shown, whatever the page's /Rotate.
    const double shownHeight = document.pagePointSize(page).height();
    const auto shown = [&](double x, double y) { return userToShown.map({x, shownHeight - y}); };
    const QString text = document.getAllText(page).text();
    // Where each piece is in the page's text: its start and length.
    QStringList pieces;
    std::vector<std::pair<qsizetype, qsizetype>> spans;
    const auto add = [&](qsizetype start, qsizetype end) {
        pieces << text.mid(start, end - start);
        spans.emplace_back(start, end - start);
    };
    static const QRegularExpression lines(QStringLiteral("[^\\r\\n]+"));
    static const QRegularExpression words(QStringLiteral("\\S+"));
    for (auto line = lines.globalMatch(text); line.hasNext();) {
        const QRegularExpressionMatch match = line.next();
        add(match.capturedStart(), match.capturedEnd());
        std::vector<std::pair<qsizetype, qsizetype>> bounds;
        for (auto word = words.globalMatch(text.mid(match.capturedStart(), match.capturedLength())); word.hasNext();) {
            const QRegularExpressionMatch each = word.next();
            bounds.emplace_back(match.capturedStart() + each.capturedStart(),
                                match.capturedStart() + each.capturedEnd());
        }
        for (size_t first = 0; bounds.size() > 1 && first < bounds.size(); ++first) {
            for (size_t last = first; last < std::min(bounds.size(), first + MostWords); ++last) {
                add(bounds[first].first, bounds[last].second);
            }
        }
    }
    const std::vector<bool> keep = wanted(pieces);
    PageTexts kept;
    for (qsizetype i = 0, asked = 0; i < pieces.size() && asked < MostBoxes; ++i) {
        if (size_t(i) >= keep.size() || !keep[size_t(i)]) {
            continue;
        }
        ++asked;
        const QPdfSelection selection =
            document.getSelectionAtIndex(page, int(spans[size_t(i)].first), int(spans[size_t(i)].second));
        if (selection.isValid()) {
            const QRectF box = selection.boundingRectangle();
            kept.push_back({pieces[i].trimmed(),
                            QRectF(shown(box.left(), box.top()), shown(box.right(), box.bottom())).normalized()});
        }
    }
    return kept;
}

} // namespace

std::optional<PdfPageDrawing> PdfPageDrawing::read(QPdfDocument& document, int page, const Affine& userToShown,
                                                   const TextFilter& wanted) {
    const QSizeF points = document.pagePointSize(page);
    if (points.isEmpty()) {
        return std::nullopt;
    }
    PdfPageDrawing drawing;
    drawing.m_scale = std::min(Dpi / 72, MostPixels / std::max(points.width(), points.height()));
    const QSize size = (points * drawing.m_scale).toSize();
    // The scale the rounded size gives across.
    drawing.m_scale = size.width() / points.width();
    QImage ink = document.render(page, size);
    if (ink.isNull()) {
        return std::nullopt;
    }
    // The ink lies on transparent paper: white paper goes under it before it turns grey.
    ink.convertTo(QImage::Format_ARGB32_Premultiplied);
    {
        QPainter painter(&ink);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOver);
        painter.fillRect(ink.rect(), Qt::white);
    }
    drawing.m_grey = ink.convertToFormat(QImage::Format_Grayscale8);
    drawing.m_texts = textPieces(document, page, userToShown, wanted);
    return drawing;
}

PagePicture PdfPageDrawing::picture() const {
    return {m_grey.constBits(), m_grey.width(), m_grey.height(), m_grey.bytesPerLine(), m_scale};
}
