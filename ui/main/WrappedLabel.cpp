#include "ui/main/WrappedLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRegularExpression>
#include <QTextLayout>

void WrappedLabel::paintEvent(QPaintEvent* /*event*/) {
    static const QRegularExpression paragraphGap(QStringLiteral(" {8,}"));
    const QRect area = contentsRect();
    QTextOption option(alignment() & Qt::AlignHorizontal_Mask);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setFlags(QTextOption::IncludeTrailingSpaces);

    QPainter painter(this);
    painter.setClipRect(area);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    qreal y = area.top();
    const QStringList paragraphs = text().split(paragraphGap);
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) {
            y += QFontMetricsF(font()).lineSpacing();
        }
        QTextLayout layout(paragraphs[i], font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(area.width());
            line.setPosition(QPointF(area.left(), y));
            y += line.height();
        }
        layout.endLayout();
        layout.draw(&painter, QPointF(0, 0));
    }
}
