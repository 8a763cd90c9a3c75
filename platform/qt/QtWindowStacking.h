#pragma once

#include "platform/WindowStacking.h"

// Stay-on-top through Qt::WindowStaysOnTopHint (_NET_WM_STATE_ABOVE on X11), foreground through
// raise() and activateWindow().
class QtWindowStacking : public WindowStacking {
public:
    void SetTopMost(QWidget& window, qint16 flag) override;
    void setForeground(QWidget& window) override;
};
