#pragma once

#include <QRect>

class QWidget;

// Layout tables give positions and sizes in twips (1/1440 inch). One conversion serves every
// window: 15 twips per pixel at 96 logical dpi, scaled with the screen's logical dpi.
namespace Twips {

// Logical dpi of the primary screen (96 when there is none).
qreal screenDpi();
int toPixels(int twips, qreal dpi);
// Left, top, width, height in twips.
QRect toPixels(int left, int top, int width, int height, qreal dpi);
// The top-left corner that centres a window of outer size `outer` (frame included) on `screen`,
// both in pixels: (screen − window) ÷ 2 in twips, halved in single precision, the fraction kept
// until the final conversion to pixels. Not clamped: a window larger than the screen overhangs
// its top-left corner.
QPoint centredPosition(const QRect& screen, const QSize& outer, qreal dpi);
// Moves a top-level window to centredPosition on the screen it is on, by its outer size as far as
// the window manager has told it; nothing when there is no screen. Both windows centre themselves
// with it at each load.
void centreOnItsScreen(QWidget& window);

} // namespace Twips
