/*
 * Draws three parts of the program's look in code, on top of the application's style: a group box
 * frame as an etched double line broken around its caption, the tool bar extension button's
 * chevrons, and a fixed gap after a radio button's mark. Each override handles only its own case
 * and passes everything else to QProxyStyle unchanged. drawComplexControl draws the frame itself,
 * then hands a copy of the option, with the frame bit cleared, back to the base style for the
 * rest. install() is meant to run before any window is made.
 */
#include "ui/ProgramStyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOptionGroupBox>

namespace {

// Space left clear on each side of the caption where it breaks the frame's top line.
constexpr int CaptionGap = 2;

// The way the chevrons point; extensionArrows turns its right-pointing drawing by 0, 180 or 90
// degrees, and 90 turns right into down because y grows downwards.
enum class Pointing { Right, Left, Down };

// Two chevrons side by side, pointing the way more items are, in the text colour of a button.
QPixmap extensionArrows(int side, Pointing pointing, const QColor& colour) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(pointing == Pointing::Right ? 0 : pointing == Pointing::Left ? 180 : 90);
    // The path is drawn in a 16-unit box centred on the pixmap, so at side 32 the scale is 2 and
    // the chevrons, spanning −4.5 to 4.5, cover 18 pixels across.
    painter.scale(side / 16.0, side / 16.0);
    QPainterPath path;
    // Each chevron is 4 units wide and 8 tall; the first spans −4.5 to −0.5 and the second 0.5 to
    // 4.5, which leaves a 1-unit gap between them.
    for (const qreal left : {-4.5, 0.5}) {
        path.moveTo(left, -4);
        path.lineTo(left + 4, 0);
        path.lineTo(left, 4);
    }
    // Square caps and mitre joins keep the tips pointed; the 1.5 pen width is scaled as well, to 3
    // pixels at side 32.
    painter.setPen(QPen(colour, 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
    return pixmap;
}

} // namespace

void ProgramStyle::install() {
    // The check on the current style makes repeated calls do nothing once a ProgramStyle is in
    // place.
    if (!qobject_cast<ProgramStyle*>(QApplication::style())) {
        QApplication::setStyle(new ProgramStyle);
    }
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // Anything other than a group box whose frame is asked for goes unchanged to the base style.
    if (control != CC_GroupBox || !box || !(box->subControls & SC_GroupBoxFrame)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    if (!box->text.isEmpty()) {
        // With a caption, the frame's top moves down to the caption's middle, so the line runs
        // through the caption rather than above it.
        frame.setTop(caption.center().y());
    }
    painter->save();
    if (!box->text.isEmpty()) {
        // Clipping out the caption, widened by CaptionGap on each side, makes the break in the
        // line; restore() undoes the clip before the caption is drawn.
        QRegion clip(option->rect);
        clip -= caption.adjusted(-CaptionGap, 0, CaptionGap, 0);
        painter->setClipRegion(clip);
    }
    // The shadow line, then the light line one pixel to the right and below it.
    painter->setPen(box->palette.color(QPalette::Dark));
    // The dark rectangle loses two pixels at the right and bottom, and the light one loses one on
    // every side, so the light line lies inside the dark one at the top-left and outside it at the
    // bottom-right.
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(box->palette.color(QPalette::Light));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->restore();

    // With the frame bit cleared, the base style draws the caption and check box but no frame of
    // its own over this one.
    QStyleOptionGroupBox rest(*box);
    rest.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option, const QWidget* widget) const {
    if (standardIcon != SP_ToolBarHorizontalExtensionButton && standardIcon != SP_ToolBarVerticalExtensionButton) {
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }
    // Direction and colour are taken from the option when there is one, else from the widget, else
    // from the application.
    const Qt::LayoutDirection direction = option   ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : QGuiApplication::layoutDirection();
    // A vertical extension button always points down; a horizontal one follows the layout
    // direction.
    const Pointing pointing = standardIcon == SP_ToolBarVerticalExtensionButton ? Pointing::Down
                              : direction == Qt::RightToLeft                    ? Pointing::Left
                                                                                : Pointing::Right;
    const QColor colour = (option   ? option->palette
                           : widget ? widget->palette()
                                    : QGuiApplication::palette())
                              .color(QPalette::ButtonText);
    QIcon icon;
    // QIcon picks whichever of the 16- and 32-pixel pixmaps best fits the size it is asked for.
    for (const int side : {16, 32}) {
        icon.addPixmap(extensionArrows(side, pointing, colour));
    }
    return icon;
}

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_RadioButtonLabelSpacing) {
        return 4;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}
