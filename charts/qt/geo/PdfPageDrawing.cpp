#include "charts/qt/geo/PdfPageDrawing.h"

#include <QPainter>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The pieces of a page's text: each line, and each word of a line of several words, with its box.
PageTexts textPieces(QPdfDocument& document, int page, const Affine& userToShown) {
    // Qt PDF gives a box's left and top in user space, the top counted down from the height of the
    // page as shown, whatever the page's /Rotate.
    const double shownHeight = document.pagePointSize(page).height();
    const auto shown = [&](double x, double y) { return userToShown.map({x, shownHeight - y}); };
    const QString text = document.getAllText(page).text();
    PageTexts pieces;
    const auto add = [&](qsizetype start, qsizetype length) {
        const QPdfSelection selection = document.getSelectionAtIndex(page, int(start), int(length));
        const QString piece = selection.text().trimmed();
        if (!piece.isEmpty() && selection.isValid()) {
            const QRectF box = selection.boundingRectangle();
            pieces.push_back(
                {piece, QRectF(shown(box.left(), box.top()), shown(box.right(), box.bottom())).normalized()});
        }
    };
    static const QRegularExpression lines(QStringLiteral("[^\\r\\n]+"));
    static const QRegularExpression words(QStringLiteral("\\S+"));
    for (auto line = lines.globalMatch(text); line.hasNext();) {
        const QRegularExpressionMatch match = line.next();
        add(match.capturedStart(), match.capturedLength());
        qsizetype count = 0;
        for (auto word = words.globalMatch(match.capturedView()); word.hasNext(); ++count) {
            const QRegularExpressionMatch each = word.next();
            if (count > 0 || word.hasNext()) {
                add(match.capturedStart() + each.capturedStart(), each.capturedLength());
            }
        }
    }
    return pieces;
}

} // namespace

std::optional<PdfPageDrawing> PdfPageDrawing::read(QPdfDocument& document, int page, const Affine& userToShown) {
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
    drawing.m_texts = textPieces(document, page, userToShown);
    return drawing;
}

PagePicture PdfPageDrawing::picture() const {
    return {m_grey.constBits(), m_grey.width(), m_grey.height(), m_grey.bytesPerLine(), m_scale};
}
