#include "ui/main/FrameStyle.h"

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace {

// Space left clear on each side of the caption where it breaks the frame's top line.
constexpr int CaptionGap = 2;

} // namespace

void FrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                    const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || !box || !(box->subControls & SC_GroupBoxFrame)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    QRect frame = subControlRect(CC_GroupBox, box, SC_GroupBoxFrame, widget);
    const QRect caption = subControlRect(CC_GroupBox, box, SC_GroupBoxLabel, widget);
    if (!box->text.isEmpty()) {
        frame.setTop(caption.center().y());
    }
    painter->save();
    if (!box->text.isEmpty()) {
        QRegion clip(option->rect);
        clip -= caption.adjusted(-CaptionGap, 0, CaptionGap, 0);
        painter->setClipRegion(clip);
    }
    // The shadow line, then the light line one pixel to the right and below it.
    painter->setPen(box->palette.color(QPalette::Dark));
    painter->drawRect(frame.adjusted(0, 0, -2, -2));
    painter->setPen(box->palette.color(QPalette::Light));
    painter->drawRect(frame.adjusted(1, 1, -1, -1));
    painter->restore();

    QStyleOptionGroupBox rest(*box);
    rest.subControls &= ~SC_GroupBoxFrame;
    QProxyStyle::drawComplexControl(control, &rest, painter, widget);
}
