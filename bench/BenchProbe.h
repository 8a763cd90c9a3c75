#pragma once

// A probe compiled into the benchmark programs only (the bench copy of Skyfolio and the reference
// programs), never into the shipped skyfolio. When SKYFOLIO_PROBE holds a script it drives the
// program as a user would and prints what it measured on stdout, one line per step. Steps,
// separated by blanks:
//
//   shown          wait until a window has been painted and the event loop is idle;
//                  prints "shown NS", NS the CLOCK_MONOTONIC time in nanoseconds at which the
//                  loop went idle (about to wait for events)
//   lookup=CODE    type CODE into txtIcao, press "&Elaborates", wait until idle
//   chart=INDEX    click Option1(INDEX), wait until page 1 of the chart is painted in the viewer
//                  and the loop is idle; prints "chart NS", NS from the click
//   page           wait until page 1 of the first chart view (or QPdfView) is painted and the loop
//                  is idle
//   link           press "&Link to FS", wait until frmFS9 has painted page 1 of its chart
//   zoom=PERCENT   zoom the first chart view in sight around its middle, wait until what it shows
//                  is sharp; prints "zoom NS", NS from the zoom to sharp
//   rest           wait until the first chart view in sight wants nothing more (its pages'
//                  previews included) and the loop is idle
//   stress         on the first chart view in sight, 20 zoom steps and a drag of 40 moves, one every
//                  20 ms, until what it shows is sharp again; prints "stall MAX P95", the longest
//                  and the 95th percentile of the times (ns) the UI thread stayed away from its
//                  event loop, measured by a timer due every millisecond
//   open=INDEX[:LAT:LON]
//                  like chart=INDEX with an aircraft given to frmMain's viewer first (far from
//                  the chart, so that its georeference is read and nothing drawn, or at LAT LON),
//                  then until the chart view is settled (its georeference read, its pages placed by
//                  their drawing if they need it); prints "stall MAX P95" for the UI thread over
//                  that time, as stress does. With LAT LON the aircraft must then be drawn (on the
//                  page or pointed to), else the probe fails
//   place=LAT:LON  on the viewer of the first chart view in sight, its chart open and no aircraft
//                  given yet, the aircraft at LAT LON (which has the chart's georeference read and
//                  its pages placed), until the view is settled; fails unless the aircraft is then
//                  drawn; prints "stall MAX P95" over that time, then waits until the loop is idle
//   aircraft=SECONDS:LAT:LON
//                  on the viewer of the first chart view in sight (the program's QtPdfViewer), the
//                  aircraft at LAT LON, followed, and once the view has rested a feed at 5 Hz for
//                  SECONDS circling 0.0005 degrees around it; prints "aircraft P95 BEFORE AFTER CPU
//                  WALL": the 95th percentile of the times (ns) from a position given to the end of
//                  the paint that shows it, the view's tilesRendered before and after the feed, and
//                  the process's CPU and wall time (ns) over the feed
//   item=S         for S seconds, watch the aircraft item of the first window that shows one (waiting
//                  for it to show): prints "painted NS TEXT" for each paint of the item whose text
//                  differs from the last one painted, then "item MAX P95", the longest and the
//                  95th percentile of the UI thread's stalls (ns) over those seconds, as stress does
//   pss            prints "pss KB", Pss_Anon + Pss_Shmem from /proc/self/smaps_rollup
//   hwm            prints "hwm KB", the peak resident set size (VmHWM)
//   memory         prints "memory OWN RSS" in kB: Pss_Anon + Pss_Shmem and Rss of smaps_rollup
//   settle         stop watching and leave the program to itself; prints "settled"
//   exit           end the process at once
//
// The program does what it always does; the probe only sets the text and clicks the buttons,
// through the same signals a mouse click raises. Qt PDF is reached by class and signal names only,
// so that the plain reference window does not load it and start more slowly than on its own.
#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

// Where a window shows its chart, and what tells that a page has been rendered: Skyfolio's chart
// view (its pages widget, and the view's tileRendered signal) or a QPdfView (its viewport, and its
// page renderer's pageRendered signal).
struct PageWatch {
    QWidget* pages = nullptr;
    QObject* renderer = nullptr;
    const char* signal = nullptr;
};

class BenchProbe : public QObject {
    Q_OBJECT

public:
    explicit BenchProbe(QStringList steps);

    // Runs the script; called once the program has entered its event loop.
    void run();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void pageRendered(int page);

private:
    void waitUntil(const std::function<bool()>& done);
    void waitIdle();
    void stress();
    void openChart(const QString& argument);
    void placeChart(const QString& argument);
    void aircraftFeed(const QString& argument);
    void followAircraft(double seconds);
    // Does `action`, then waits until the view has painted page 1 of its document from a rendered
    // image and the loop is idle.
    void watchFirstPage(const PageWatch& watch, const std::function<void()>& action);

    QStringList m_steps;
    bool m_idle = false;
    // CLOCK_MONOTONIC nanoseconds at which the loop last went idle.
    qint64 m_idleAt = 0;
    bool m_windowPainted = false;
    bool m_pageRendered = false;
    bool m_pagePainted = false;
    QObject* m_viewport = nullptr;
    // the aircraft item watched, and its paints: CLOCK_MONOTONIC ns and the text then
    QObject* m_aircraftItem = nullptr;
    QList<QPair<qint64, QString>> m_aircraftPaints;
};
