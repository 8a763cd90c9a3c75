/*
 * Draws the frame shared by every chart page: a double border, a three-column title block, a
 * warning band, a footer and a faint rotated watermark. paint returns the rectangle left inside
 * these for the sheet's own content. title builds the ChartTitle from the airport facts, giving
 * the position line as reference point and elevation.
 */
#include "ChartFrame.h"

#include "AirportFacts.h"
#include "ChartStyle.h"

#include <QPainter>

namespace {

// Shown both in the band under the title block and in the middle of the footer.
const QString Warning = QString::fromUtf8("SAMPLE \u2014 NOT FOR NAVIGATION");

// Margin is the gap from the page edge to the frame; the heights are page units for the title
// block, warning band and footer.
constexpr double Margin = 18;
constexpr double TitleHeight = 58;
constexpr double BandHeight = 17;
constexpr double FooterHeight = 14;

void watermark(QPainter& painter, const QRectF& body) {
    painter.save();
    painter.translate(body.center());
    // The text is turned 52 degrees about the body centre.
    painter.rotate(-52);
    QColor pale = ChartStyle::Warning;
    // An alpha of 22 out of 255 keeps the watermark faint under the content.
    pale.setAlpha(22);
    // The text box is as long as the body diagonal, so the turned line can run corner to corner.
    const double length = std::hypot(body.width(), body.height());
    ChartStyle::text(painter, QRectF(-length / 2, -40, length, 80), Qt::AlignCenter,
                     QStringLiteral("NOT FOR NAVIGATION"), 30, true, pale);
    painter.restore();
}

} // namespace

ChartTitle ChartFrame::title(const AirportFacts& facts, const QString& category) {
    return {facts.code, facts.name, facts.country, category,
            QStringLiteral("ARP %1  %2    ELEV %3").arg(facts.latitude, facts.longitude, facts.height)};
}

QRectF ChartFrame::paint(QPainter& painter, const QRectF& page, const ChartTitle& title, int pageNumber,
                         int pageCount) {
    const QRectF frame = page.adjusted(Margin, Margin, -Margin, -Margin);
    painter.save();
    painter.setPen(QPen(ChartStyle::Ink, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame);
    painter.setPen(QPen(ChartStyle::Ink, 0.5));
    // A thin second rectangle 3 units outside the heavy one gives a double border.
    painter.drawRect(frame.adjusted(-3, -3, 3, 3));

    // Title block: code | name and position | category and page.
    const QRectF block(frame.left(), frame.top(), frame.width(), TitleHeight);
    const double codeWidth = 84;
    const double categoryWidth = 118;
    // Two dividers split the block into columns: 84 for the code, 118 for the category, and the
    // rest for name and position.
    painter.drawLine(QPointF(block.left() + codeWidth, block.top()), QPointF(block.left() + codeWidth, block.bottom()));
    painter.drawLine(QPointF(block.right() - categoryWidth, block.top()),
                     QPointF(block.right() - categoryWidth, block.bottom()));
    // Restored before the text calls so this pen does not carry into them.
    painter.restore();

    ChartStyle::text(painter, QRectF(block.left(), block.top() + 4, codeWidth, 30), Qt::AlignCenter, title.code, 22,
                     true);
    ChartStyle::text(painter, QRectF(block.left(), block.top() + 34, codeWidth, 18), Qt::AlignCenter,
                     QStringLiteral("SKYFOLIO"), 7, true, ChartStyle::Water);
    // The middle column lies between the dividers with 6 units of padding on each side, hence the
    // width minus both columns minus 12.
    const QRectF middle(block.left() + codeWidth + 6, block.top() + 4, block.width() - codeWidth - categoryWidth - 12,
                        block.height() - 8);
    ChartStyle::text(painter, QRectF(middle.left(), middle.top(), middle.width(), 22),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, title.airportName, 12, true);
    ChartStyle::text(painter, QRectF(middle.left(), middle.top() + 22, middle.width(), 12),
                     Qt::AlignLeft | Qt::AlignVCenter, title.country, 7.5, false);
    ChartStyle::text(painter, QRectF(middle.left(), middle.top() + 36, middle.width(), 12),
                     Qt::AlignLeft | Qt::AlignVCenter, title.position, 6.5, false);
    const QRectF right(block.right() - categoryWidth + 4, block.top() + 4, categoryWidth - 8, block.height() - 8);
    ChartStyle::text(painter, QRectF(right.left(), right.top(), right.width(), 32), Qt::AlignCenter | Qt::TextWordWrap,
                     title.category, 10, true);
    ChartStyle::text(painter, QRectF(right.left(), right.top() + 34, right.width(), 14), Qt::AlignCenter,
                     QStringLiteral("PAGE %1 OF %2").arg(pageNumber).arg(pageCount), 7, false);

    // The warning band under the title block.
    const QRectF band(frame.left(), block.bottom(), frame.width(), BandHeight);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(ChartStyle::Warning);
    painter.drawRect(band);
    painter.restore();
    ChartStyle::text(painter, band, Qt::AlignCenter, Warning, 10, true, Qt::white);

    const QRectF footer(frame.left(), frame.bottom() - FooterHeight, frame.width(), FooterHeight);
    painter.save();
    painter.setPen(QPen(ChartStyle::Ink, 0.5));
    painter.drawLine(footer.topLeft(), footer.topRight());
    painter.restore();
    // The three footer texts share one rectangle and differ only in alignment: left, centre and
    // right.
    ChartStyle::text(painter, footer.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("SKYFOLIO SAMPLE CHART LIBRARY"), 6, false);
    ChartStyle::text(painter, footer.adjusted(6, 0, -6, 0), Qt::AlignCenter, Warning, 6.5, true, ChartStyle::Warning);
    ChartStyle::text(painter, footer.adjusted(6, 0, -6, 0), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("%1  %2").arg(title.code, title.category), 6, false);

    // The body is inset 8 from the frame's sides, from the band and from the footer, hence the
    // height minus 16.
    const QRectF body(frame.left() + 8, band.bottom() + 8, frame.width() - 16, footer.top() - band.bottom() - 16);
    // The watermark is drawn before returning, so content the sheet paints afterwards lies over
    // it.
    watermark(painter, body);
    return body;
}
