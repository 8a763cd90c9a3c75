#pragma once

#include "platform/WindowStacking.h"

#include <QPointer>
#include <QWidget>
#include <vector>

// Records the stacking requests; the windows themselves are left alone.
class FakeWindowStacking : public WindowStacking {
public:
    struct TopMostCall {
        QPointer<QWidget> window;
        qint16 flag;
        // Whether the window was shown when the call came.
        bool windowShown;
    };

    void SetTopMost(QWidget& window, qint16 flag) override {
        topMostCalls.push_back({&window, flag, window.isVisible()});
    }
    void setForeground(QWidget& window) override { foregroundCalls.push_back(&window); }

    std::vector<TopMostCall> topMostCalls;
    std::vector<QPointer<QWidget>> foregroundCalls;
};
