#pragma once

#include <QProxyStyle>

// The program's style: the application's own, with two things drawn in code where some styles
// use pictures, because loading a picture file makes Qt load and ask every image plugin it has.
// - A panel's frame is an etched line, broken where its caption sits (the style still draws the
//   caption).
// - The extension button's arrows (shown when a menu bar or tool bar is too narrow for its items).
// An option button's caption starts 4 pixels after its round mark, as on the desktop the layouts
// were drawn for, so that the widest chart option's caption fits its button.
class ProgramStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    // Makes this the application's style, unless it already is (ProgramLook::install, before any
    // window is made).
    static void install();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};
