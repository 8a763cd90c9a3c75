#pragma once

#include "charts/PdfViewer.h"

#include <QString>

class AircraftFeed;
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
    // Where the aircraft is; null without a position link (nothing of it shows then).
    AircraftFeed* aircraft = nullptr;
    // The data folder in use, whose chart library the nearest airports' charts come from.
    QString dataFolder = QString();
};
