#pragma once

#include <QProxyStyle>

// Draws a panel's frame as an etched line, broken where its caption sits, over the application's
// style, which still draws the caption. The frame is painted with lines only: the stock frame of
// some styles is a picture whose loading makes Qt load and ask every image plugin it has.
class FrameStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
