#include "platform/qt/QtWindowStacking.h"

#include <QWidget>

void QtWindowStacking::SetTopMost(QWidget& window, qint16 flag) {
    const bool onTop = flag != 0;
    if (window.windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop)
        return;
    // Changing the flags of a shown window hides it: show it again. A window not shown yet is
    // left hidden; the hint goes with its first show.
    const bool wasVisible = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (wasVisible)
        window.show();
}

void QtWindowStacking::setForeground(QWidget& window) {
    if (!window.isVisible())
        return;
    window.raise();
    window.activateWindow();
}
