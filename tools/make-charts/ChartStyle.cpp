/*
 * Drawing helpers that every chart page shares, all working in points. Each helper that changes
 * pen, brush or font does so inside save/restore, so the caller's painter state survives the call.
 * The layout helpers return the y just below what they drew, so a page can stack blocks by feeding
 * each result into the next call. Every piece of text goes through text(), which sets font and
 * colour for that one drawText only.
 */
#include "ChartStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace ChartStyle {

QFont font(double points, bool bold) {
    // The font is requested by family name; if it is not installed, Qt's font matching picks
    // another, and text widths change with it.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

void text(QPainter& painter, const QRectF& box, int flags, const QString& text, double points, bool bold,
          const QColor& colour) {
    // Font and pen are set inside save/restore, so the caller's font and pen return after the
    // call.
    painter.save();
    painter.setFont(font(points, bold));
    painter.setPen(colour);
    painter.drawText(box, flags, text);
    painter.restore();
}

void label(QPainter& painter, const QPointF& at, const QString& text, const QColor& colour) {
    // A 120 by 18 point box, centred horizontally on at, with its top edge at at.y.
    const QRectF box(at + QPointF(-60, 0), QSizeF(120, 18));
    const int flags = Qt::AlignHCenter | Qt::AlignTop;
    painter.save();
    // The font has to be set before boundingRect, which measures with the painter's current font;
    // it matches the 6-point bold font that text() uses below.
    painter.setFont(font(6, true));
    // The measured text, widened 1.5 points on each side, sizes the white patch, so the patch hugs
    // the words rather than filling the whole 120-point box.
    const QRectF used = painter.boundingRect(box, flags, text).adjusted(-1.5, 0, 1.5, 0);
    painter.setPen(Qt::NoPen);
    // White at alpha 215 of 255, so lines underneath still show faintly through the patch.
    painter.setBrush(QColor(255, 255, 255, 215));
    painter.drawRect(used);
    painter.restore();
    // The text is drawn after the patch so that it sits on top of it.
    ChartStyle::text(painter, box, flags, text, 6, true, colour);
}

double heading(QPainter& painter, double left, double top, double width, const QString& title) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Ink);
    painter.drawRect(QRectF(left, top, width, 13));
    painter.restore();
    text(painter, QRectF(left + 4, top, width - 8, 13), Qt::AlignLeft | Qt::AlignVCenter, title, 7.5, true, Qt::white);
    // The band is 13 points high and 4 points of space follow it, hence top + 17.
    return top + 17;
}

double table(QPainter& painter, double left, double top, double width, const QList<double>& columns,
             const QStringList& headings, const QList<QStringList>& rows, double rowHeight) {
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Tint);
    painter.drawRect(QRectF(left, top, width, rowHeight));
    painter.setPen(QPen(Ink, 0.5));
    painter.setBrush(Qt::NoBrush);
    // Each column's share of width sets its cell width. For example, shares {0.2, 0.1, 0.48, 0.22}
    // on 300 points give cells 60, 30, 144 and 66 wide. cells.value(c) yields an empty string for
    // a missing cell, so short rows leave blank cells, and cells beyond the column count are
    // ignored.
    const auto row = [&](double y, const QStringList& cells, bool bold) {
        double x = left;
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const double w = columns[c] * width;
            const QRectF cell(x, y, w, rowHeight);
            painter.drawRect(cell);
            // text() restores the painter afterwards, so the 0.5-point outline pen set above is
            // back in place for the next cell.
            text(painter, cell.adjusted(2, 0, -2, 0), Qt::AlignCenter | Qt::TextWordWrap, cells.value(c), 6, bold);
            x += w;
        }
    };
    row(top, headings, true);
    double y = top + rowHeight;
    for (const QStringList& cells : rows) {
        row(y, cells, false);
        y += rowHeight;
    }
    painter.restore();
    // For example, a heading row and two 12-point rows starting at top 100 end at y 136, and the
    // function returns 144.
    return y + 8;
}

double facts(QPainter& painter, double left, double top, double width, const QList<QStringList>& pairs) {
    double y = top;
    for (const QStringList& pair : pairs) {
        // Each pair takes one 12-point line: a bold label over the first 38% of width and a
        // regular value over the rest. pair.value gives an empty string for a missing entry.
        text(painter, QRectF(left, y, width * 0.38, 12), Qt::AlignLeft | Qt::AlignVCenter, pair.value(0), 7, true);
        text(painter, QRectF(left + width * 0.38, y, width * 0.62, 12), Qt::AlignLeft | Qt::AlignVCenter, pair.value(1),
             7, false);
        y += 12;
    }
    // For example, three pairs starting at top 50 return 50 + 36 + 6 = 92.
    return y + 6;
}

void northArrow(QPainter& painter, const QRectF& box) {
    painter.save();
    const double cx = box.center().x();
    QPainterPath left;
    // Both halves share the tip at the top centre and a notch 14 points above the bottom, while
    // their outer corners end 8 points above the bottom. The left half is filled with Ink and the
    // right with white, and the N sits in the strip below the corners.
    left.moveTo(cx, box.top());
    left.lineTo(cx - box.width() / 2, box.bottom() - 8);
    left.lineTo(cx, box.bottom() - 14);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(cx, box.top());
    right.lineTo(cx + box.width() / 2, box.bottom() - 8);
    right.lineTo(cx, box.bottom() - 14);
    right.closeSubpath();
    painter.setPen(QPen(Ink, 0.6));
    painter.setBrush(Ink);
    painter.drawPath(left);
    painter.setBrush(Qt::white);
    painter.drawPath(right);
    painter.restore();
    text(painter, QRectF(box.left() - 4, box.bottom() - 8, box.width() + 8, 9), Qt::AlignCenter, QStringLiteral("N"), 7,
         true);
}

void scaleBar(QPainter& painter, const QPointF& origin, double scale) {
    // The loop keeps the longest length whose drawn size is at most 100 points. Because the list
    // is ascending, later fits overwrite earlier ones. If even 100 m draws longer than 100 points,
    // the first length is kept, so the bar can exceed 100 points. For example, at 0.02 points per
    // metre, 5000 m draws 100 points and 9260 m draws about 185, so 5000 m is chosen.
    static const double lengths[] = {100, 250, 500, 1000, 2000, 5000, 9260, 18520, 37040};
    double metres = lengths[0];
    for (const double candidate : lengths) {
        if (candidate * scale <= 100) {
            metres = candidate;
        }
    }
    const double length = metres * scale;
    painter.save();
    painter.setPen(QPen(Ink, 0.6));
    // Four equal segments, filled alternately with Ink and white.
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(i % 2 ? Qt::white : Ink);
        painter.drawRect(QRectF(origin.x() + i * length / 4, origin.y(), length / 4, 3));
    }
    painter.restore();
    // Lengths above 5000 m are labelled in whole nautical miles (9260 m gives 5 NM, 18520 m gives
    // 10, 37040 m gives 20), and shorter ones in metres.
    const QString label =
        metres > 5000 ? QStringLiteral("%1 NM").arg(qRound(metres / 1852)) : QStringLiteral("%1 M").arg(metres);
    // The 0 is centred under the start of the bar and the length label under its end.
    text(painter, QRectF(origin.x() - 10, origin.y() + 4, 20, 9), Qt::AlignCenter, QStringLiteral("0"), 6, false);
    text(painter, QRectF(origin.x() + length - 30, origin.y() + 4, 60, 9), Qt::AlignCenter, label, 6, false);
}

void mapFrame(QPainter& painter, const QRectF& box) {
    painter.save();
    painter.setPen(QPen(Ink, 0.8));
    painter.setBrush(Qt::NoBrush);
    // Only an outline with a 0.8-point Ink pen; the brush is off, so whatever lies inside the box
    // stays visible.
    painter.drawRect(box);
    painter.restore();
}

void referencePoint(QPainter& painter, const QPointF& at) {
    painter.save();
    painter.setPen(QPen(Ink, 0.7));
    painter.setBrush(Qt::white);
    // A white-filled circle of radius 3.5 with a cross that reaches 5.5 points each way, so each
    // arm sticks 2 points out beyond the circle.
    painter.drawEllipse(at, 3.5, 3.5);
    painter.drawLine(at - QPointF(5.5, 0), at + QPointF(5.5, 0));
    painter.drawLine(at - QPointF(0, 5.5), at + QPointF(0, 5.5));
    painter.restore();
}

} // namespace ChartStyle
