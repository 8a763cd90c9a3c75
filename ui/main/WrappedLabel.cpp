/*
 * Splits label text into paragraphs at runs of ParagraphGap or more blanks and paints each with
 * QTextLayout, wrapped to the contents width and keeping trailing blanks so they take up space.
 * paintEvent stacks the lines of every paragraph downward from the top.
 */
#include "ui/main/WrappedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

namespace {

// A run of this many blanks or more parts two paragraphs.
constexpr qsizetype ParagraphGap = 8;

} // namespace

QStringList WrappedLabel::paragraphs(const QString& text) {
    QStringList parts;
    qsizetype start = 0;
    qsizetype blanks = 0;
    // Runs one past the end so a closing run is checked too: "ab" plus eight blanks gives "ab" and
    // an empty part.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) == u' ') {
            ++blanks;
            continue;
        }
        if (blanks >= ParagraphGap) {
            // The part ends before the run and the run's blanks are dropped; shorter runs stay
            // inside the part.
            parts.append(text.sliced(start, i - blanks - start));
            start = i;
        }
        blanks = 0;
    }
    parts.append(text.sliced(start));
    return parts;
}

void WrappedLabel::paintEvent(QPaintEvent* /*event*/) {
    const QRect area = contentsRect();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setFlags(QTextOption::IncludeTrailingSpaces);

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    qreal y = area.top();
    const QStringList texts = paragraphs(text());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            // One font line spacing between paragraphs leaves the empty line.
            y += QFontMetricsF(font()).lineSpacing();
        }
        QTextLayout layout(texts[i], font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(area.left(), y));
            y += line.height();
        }
        layout.endLayout();
        // Lines were placed in widget coordinates, so the layout is drawn at the origin.
        layout.draw(&painter, QPointF(0, 0));
    }
}
