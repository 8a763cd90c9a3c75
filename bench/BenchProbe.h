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
//   page           wait until page 1 of the first QPdfView is painted and the loop is idle
//   link           press "&Link to FS", wait until frmFS9 has painted page 1 of its chart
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

class QAbstractScrollArea;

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
    // Does `action`, then waits until the view has painted page 1 of its document from a rendered
    // image and the loop is idle.
    void watchFirstPage(QAbstractScrollArea* view, const std::function<void()>& action);

    QStringList m_steps;
    bool m_idle = false;
    // CLOCK_MONOTONIC nanoseconds at which the loop last went idle.
    qint64 m_idleAt = 0;
    bool m_windowPainted = false;
    bool m_pageRendered = false;
    bool m_pagePainted = false;
    QObject* m_viewport = nullptr;
};
