#pragma once

#include <functional>

class PdfViewer;
class QuestionBox;
class QWidget;
class TrayService;
class WindowStacking;

// The platform services the in-flight window works with; main.cpp passes the real ones, tests
// pass fakes. All of them outlive every instance of the window.
struct FlightWindowServices {
    // A chart viewer made as a child of `parent`: the widget to place and the viewer to drive,
    // one object seen two ways.
    struct EmbeddedViewer {
        QWidget* widget;
        PdfViewer* viewer;
    };
    using ViewerFactory = std::function<EmbeddedViewer(QWidget* parent)>;

    TrayService& tray;
    WindowStacking& stacking;
    QuestionBox& questions;
    ViewerFactory makeViewer;
};
