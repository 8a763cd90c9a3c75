#pragma once

#include <QtGlobal>

class QWidget;

// Stacking of top-level windows, carried out by the window manager. Runs on the UI thread only.
class WindowStacking {
public:
    virtual ~WindowStacking() = default;

    // Module1's SetTopMost: a non-zero flag keeps the window above all other windows, zero lets
    // it go. Position, size and visibility are left as they are: a window not shown yet stays
    // hidden and takes the setting with it when it is first shown.
    virtual void SetTopMost(QWidget& window, qint16 flag) = 0;
    // Brings a shown window to the foreground and gives it the focus; a hidden window stays hidden.
    virtual void setForeground(QWidget& window) = 0;
};
