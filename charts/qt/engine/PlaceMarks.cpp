/*
 * Paints the placement marks: each clicked point as a cross, and each runway as a line between
 * filled end dots labelled with the ends' idents. Everything is stroked first in the paper colour
 * and wider, then in blue on top, so the marks stay readable over any chart ink by day or by
 * night.
 */
#include "charts/qt/engine/PlaceMarks.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

const QColor Mark(0, 110, 230);
// The radius of each runway end dot and the half-length of each cross arm, in viewport pixels,
// since they are applied after toView.
constexpr qreal EndRadius = 4;
constexpr qreal CrossArm = 7;

} // namespace

void PlaceMarks::paint(QPainter& painter, const std::function<QPointF(QPointF)>& toView, bool night) const {
    if (page < 0) {
        return;
    }
    // Saved and restored so that the antialiasing, pen and brush set here do not carry over into
    // the caller's painting.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor paper = night ? Qt::black : Qt::white;
    QPainterPath lines;
    QPainterPath ends;
    for (const Runway& runway : runways) {
        const QPointF from = toView(runway.ends[0].point);
        const QPointF to = toView(runway.ends[1].point);
        lines.moveTo(from);
        lines.lineTo(to);
        ends.addEllipse(from, EndRadius, EndRadius);
        ends.addEllipse(to, EndRadius, EndRadius);
    }
    for (const QPointF& point : given) {
        const QPointF at = toView(point);
        lines.moveTo(at - QPointF(CrossArm, CrossArm));
        lines.lineTo(at + QPointF(CrossArm, CrossArm));
        lines.moveTo(at + QPointF(-CrossArm, CrossArm));
        lines.lineTo(at + QPointF(CrossArm, -CrossArm));
    }
    // The halo goes first: a 4 px paper stroke under the 1.6 px blue one leaves about 1.2 px of
    // paper on each side of every line.
    painter.strokePath(lines, QPen(paper, 4, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(ends, QPen(paper, 3));
    painter.strokePath(lines, QPen(Mark, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setPen(QPen(paper, 1));
    painter.setBrush(Mark);
    painter.drawPath(ends);
    // Each end's number beside it, on the side away from the other end.
    const QFontMetricsF metrics(painter.font());
    for (const Runway& runway : runways) {
        for (int end = 0; end < 2; ++end) {
            const QPointF at = toView(runway.ends[end].point);
            const QPointF away = at - toView(runway.ends[1 - end].point);
            const qreal length = std::hypot(away.x(), away.y());
            // Example: ends at (0,0) and (30,40) give a length of 50, so the label's centre sits
            // 13 px beyond its end along that line; ends that fall on one point put it 13 px
            // straight up.
            const QPointF step = length > 0 ? away / length * (EndRadius + 9) : QPointF(0, -(EndRadius + 9));
            QRectF box = metrics.boundingRect(runway.ends[end].ident);
            box.moveCenter(at + step);
            // Two pixels of paper on either side of the text, so it reads over the runway line
            // beneath.
            painter.fillRect(box.adjusted(-2, 0, 2, 0), paper);
            painter.setPen(Mark);
            painter.drawText(box, Qt::AlignCenter, runway.ends[end].ident);
        }
    }
    painter.restore();
}
