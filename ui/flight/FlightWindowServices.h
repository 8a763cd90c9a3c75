#pragma once

#include "charts/PdfViewer.h"

class QuestionBox;
class TrayService;
class WindowStacking;

// The platform services the in-flight window works with; main.cpp passes the real ones, tests
// pass fakes. All of them outlive every instance of the window.
struct FlightWindowServices {
    TrayService& tray;
    WindowStacking& stacking;
    QuestionBox& questions;
    ViewerFactory makeViewer;
};
