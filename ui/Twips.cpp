/*
 * Converts twips to screen pixels at a given logical dpi and centres top-level windows on their
 * screen. Centring works in twips: the screen and window sizes are converted to twips, their
 * difference is halved in float, and only that result is rounded back to pixels and offset by the
 * screen's origin.
 */
#include "ui/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace Twips {

namespace {

// Screen pixels back to twips, in which the windows are centred.
double fromPixels(double pixels, qreal dpi) {
    return pixels * 1440.0 / dpi;
}

int centredEdge(int screenOrigin, int screen, int window, qreal dpi) {
    // Screen 1920 and window 801 pixels at 96 dpi: (28800 − 12015) / 2 = 8392.5 twips, which is
    // 559.5 pixels and rounds to 560.
    const float edge = static_cast<float>(fromPixels(screen, dpi) - fromPixels(window, dpi)) / 2.0f;
    return screenOrigin + static_cast<int>(std::lround(edge * dpi / 1440.0));
}

} // namespace

qreal screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

int toPixels(int twips, qreal dpi) {
    return static_cast<int>(std::lround(twips * dpi / 1440.0));
}

QRect toPixels(int left, int top, int width, int height, qreal dpi) {
    return {toPixels(left, dpi), toPixels(top, dpi), toPixels(width, dpi), toPixels(height, dpi)};
}

QPoint centredPosition(const QRect& screen, const QSize& outer, qreal dpi) {
    return {centredEdge(screen.x(), screen.width(), outer.width(), dpi),
            centredEdge(screen.y(), screen.height(), outer.height(), dpi)};
}

void centreOnItsScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen) {
        return;
    }
    window.move(centredPosition(screen->geometry(), window.frameGeometry().size(), screenDpi()));
}

} // namespace Twips
