/*
 * Drives a running Qt program from a script read from SKYFOLIO_PROBE and prints one result line
 * per step on stdout. A startup function builds the probe once the application object exists and
 * queues run(), so the script starts when the event loop first turns. run() executes the steps in
 * order, each waiting by nesting processEvents() inside waitUntil(). Meanwhile the
 * application-wide event filter and the dispatcher's aboutToBlock signal set the flags those waits
 * test: window painted, page painted and loop idle. A missing widget or unreadable value ends the
 * process with status 3 after an "error" line.
 */
#include "BenchProbe.h"

#include "charts/PdfViewer.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <utility>

namespace {

// Monotonic time in nanoseconds, unaffected by wall-clock changes: 12 s and 500 ns give
// 12000000500. Differences of two readings are durations.
qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Flushes after every line so a reader sees each result even when the process then ends through
// _exit(), which skips stdio's own flushing.
void report(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Ends the process with status 3 at once, with no destructors or Qt shutdown; report() has already
// flushed the error line.
[[noreturn]] void fail(const QByteArray& what) {
    report("error " + what);
    _exit(3);
}

// Gives the first visible top-level widget whose objectName is name, or any visible one when name
// is empty. Returns null when none matches, and child() and pagesOf() turn that null into a
// failure.
QWidget* topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && (name.isEmpty() || widget->objectName() == name)) {
            return widget;
        }
    }
    return nullptr;
}

template <typename T> T* child(QWidget* window, const QString& name) {
    // A null window falls through to the same failure as a missing child, so callers can pass
    // topLevel()'s result straight in.
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found) {
        fail("no " + name.toUtf8());
    }
    return found;
}

PageWatch pagesOf(QWidget* window) {
    if (!window) {
        fail("no window");
    }
    // Skyfolio's own pages widget is preferred, with its parent as the sender of
    // tileRendered(int); the signal is kept as a string for the name-based connect in
    // watchFirstPage().
    if (auto* pages = window->findChild<QWidget*>(QStringLiteral("chartPages"))) {
        return {pages, pages->parentWidget(), SIGNAL(tileRendered(int))};
    }
    QList<QAbstractScrollArea*> areas = window->findChildren<QAbstractScrollArea*>();
    // The window itself may be the QPdfView; when it is not, qobject_cast gives null, which the
    // area check skips.
    areas.prepend(qobject_cast<QAbstractScrollArea*>(window));
    for (QAbstractScrollArea* area : areas) {
        if (area && area->inherits("QPdfView")) {
            for (QObject* object : area->findChildren<QObject*>()) {
                if (object->inherits("QPdfPageRenderer")) {
                    // The signature must match the renderer's signal exactly for the string
                    // connect to succeed; only its leading int reaches pageRendered(int).
                    return {area->viewport(), object,
                            SIGNAL(pageRendered(int, QSize, QImage, QPdfDocumentRenderOptions, quint64))};
                }
            }
        }
    }
    fail("no chart view");
}

// The chart view of the first window shown that has one.
QWidget* chartViewInSight() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so the chart view of a hidden frmMain is never picked.
        if (QWidget* view = window->isVisible() ? window->findChild<QWidget*>(QStringLiteral("chartView")) : nullptr) {
            return view;
        }
    }
    fail("no chart view in sight");
}

// The program's viewer (its QtPdfViewer) that shows a chart view.
PdfViewer* viewerOf(QWidget* view) {
    for (QWidget* widget = view; widget; widget = widget->parentWidget()) {
        // The name check by inherits() comes first, and dynamic_cast then confirms that the widget
        // really is a PdfViewer.
        if (widget->inherits("QtPdfViewer")) {
            if (auto* viewer = dynamic_cast<PdfViewer*>(widget)) {
                return viewer;
            }
        }
    }
    fail("no viewer to give the aircraft to");
}

// "LAT:LON" as degrees.
std::pair<double, double> position(const QString& text) {
    bool latitudeRead = false;
    bool longitudeRead = false;
    // "47.5:8.25" gives 47.5 and 8.25; a missing half or a non-number fails the step instead of
    // becoming 0.
    const double latitude = text.section(u':', 0, 0).toDouble(&latitudeRead);
    const double longitude = text.section(u':', 1, 1).toDouble(&longitudeRead);
    if (!latitudeRead || !longitudeRead) {
        fail("no position in " + text.toUtf8());
    }
    return {latitude, longitude};
}

// Ends the process unless the view draws the aircraft: its symbol in sight, or the mark that
// points to it beyond the view's edge. A chart with no georeference of its own draws it only once
// a page of it has been placed.
void requireAircraftDrawn(QWidget* view) {
    // Both are dynamic properties of the view: a non-empty aircraftCentres list or a valid
    // aircraftPointer counts as drawn.
    if (view->property("aircraftCentres").toList().isEmpty() && !view->property("aircraftPointer").isValid()) {
        fail("the aircraft is not drawn: the page was not placed");
    }
}

// How long the UI thread stays away from its event loop, while it lives: a timer due every
// millisecond, whose ticks come late by as much.
class StallMeter {
public:
    explicit StallMeter(QObject* context) {
        m_heartbeat.setTimerType(Qt::PreciseTimer);
        m_heartbeat.setInterval(1);
        // Each tick records how much later than 1 ms after the previous tick it came, floored at
        // 0. A tick 7.3 ms after the last records 6300000 ns. Ticks arrive only while the event
        // loop runs, so the excess is time the thread spent away from it.
        QObject::connect(&m_heartbeat, &QTimer::timeout, context, [this] {
            const qint64 now = monotonicNs();
            m_busy.append(std::max<qint64>(0, now - m_lastTick - 1000000));
            m_lastTick = now;
        });
        m_heartbeat.start();
    }

    // "stall MAX P95" in nanoseconds.
    QByteArray report() {
        // Stopping first freezes the samples; sorting gives the maximum as the last element.
        m_heartbeat.stop();
        std::sort(m_busy.begin(), m_busy.end());
        const qint64 longest = m_busy.isEmpty() ? 0 : m_busy.last();
        // Takes the sample at index (n-1)*0.95, truncated: 101 samples give index 95 and one
        // sample gives index 0. An empty list reports 0 for both values.
        const qint64 p95 = m_busy.isEmpty() ? 0 : m_busy[qsizetype((m_busy.size() - 1) * 0.95)];
        return "stall " + QByteArray::number(longest) + " " + QByteArray::number(p95);
    }

private:
    QTimer m_heartbeat;
    QList<qint64> m_busy;
    // Initialised at construction, so the first tick is measured from the meter's start.
    qint64 m_lastTick = monotonicNs();
};

// CPU time consumed by all of the process's threads, in nanoseconds.
qint64 cpuNs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Pss_Anon + Pss_Shmem of this process: its own memory, not the libraries' code it maps.
QByteArray anonymousAndSharedKb() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    qint64 kb = 0;
    if (!rollup.open(QIODevice::ReadOnly)) {
        fail("no smaps_rollup");
    }
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        if (line.startsWith("Pss_Anon:") || line.startsWith("Pss_Shmem:")) {
            // For "Pss_Anon:     1234 kB" the text after the colon is trimmed to "1234 kB" and its
            // first word, 1234, is added; a malformed number adds 0.
            kb += line.split(':').value(1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return QByteArray::number(kb);
}

QByteArray peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
                // mid(6) drops "VmHWM:", so "VmHWM:   5678 kB" gives "5678". A missing file or
                // line falls through to the failure below.
                return line.mid(6).trimmed().split(' ').value(0);
            }
        }
    }
    fail("no VmHWM");
}

// What the process costs the machine now, in kB: its share of anonymous and shared memory
// (Pss_Anon + Pss_Shmem, the pages no other program would have had anyway), and its resident size.
QByteArray memoryKb() {
    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (!rollup.open(QIODevice::ReadOnly)) {
        fail("no smaps_rollup");
    }
    qint64 own = 0;
    qint64 resident = 0;
    for (const QByteArray& line : rollup.readAll().split('\n')) {
        // simplified() collapses runs of blanks, so "Rss:    900 kB" splits into exactly "Rss:",
        // "900" and "kB".
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 2 && (fields[0] == "Pss_Anon:" || fields[0] == "Pss_Shmem:")) {
            own += fields[1].toLongLong();
        } else if (fields.size() >= 2 && fields[0] == "Rss:") {
            resident = fields[1].toLongLong();
        }
    }
    return QByteArray::number(own) + ' ' + QByteArray::number(resident);
}

void startProbe() {
    const QString script = qEnvironmentVariable("SKYFOLIO_PROBE");
    // With the variable unset or empty, no probe object and no event filter exist, and the program
    // runs untouched.
    if (script.isEmpty()) {
        return;
    }
    // Steps are separated by any run of spaces. The probe is parented to qApp by its constructor,
    // so it lives as long as the application.
    auto* probe = new BenchProbe(script.split(u' ', Qt::SkipEmptyParts));
    // Queued, so run() starts only once the event loop processes events, after the program's
    // startup code has returned to it.
    QMetaObject::invokeMethod(probe, &BenchProbe::run, Qt::QueuedConnection);
}

} // namespace

// Qt calls startProbe right after the QCoreApplication object is constructed.
Q_COREAPP_STARTUP_FUNCTION(startProbe)

BenchProbe::BenchProbe(QStringList steps) : QObject(qApp), m_steps(std::move(steps)) {
    // A filter on qApp sees every event of every object, which is how paints of any widget reach
    // eventFilter().
    qApp->installEventFilter(this);
}

void BenchProbe::run() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        // The flag is set once per waitIdle() reset, so m_idleAt keeps the first moment the loop
        // went idle after it.
        if (!m_idle) {
            m_idle = true;
            m_idleAt = monotonicNs();
            // The loop was about to sleep: wake it so that the waiting step sees it.
            QAbstractEventDispatcher::instance()->wakeUp();
        }
    });
    // Steps run synchronously inside this one call; the nested event processing in waitUntil()
    // keeps the program responsive meanwhile.
    for (const QString& step : std::as_const(m_steps)) {
        // The name is the text before the first '=' and the argument is all the rest:
        // "open=3:47.5:8.25" gives "open" and "3:47.5:8.25".
        const QString name = step.section(u'=', 0, 0);
        const QString argument = step.section(u'=', 1);
        if (name == u"shown") {
            waitUntil([this] { return m_windowPainted; });
            waitIdle();
            // Prints an absolute monotonic time rather than a duration, so it can be compared with
            // times taken outside the process.
            report("shown " + QByteArray::number(m_idleAt));
        } else if (name == u"lookup") {
            QWidget* main = topLevel(QStringLiteral("frmMain"));
            child<QLineEdit>(main, QStringLiteral("txtIcao"))->setText(argument);
            child<QAbstractButton>(main, QStringLiteral("cmdElabora"))->click();
            waitIdle();
        } else if (name == u"chart") {
            QWidget* main = topLevel(QStringLiteral("frmMain"));
            // The index becomes part of the button's object name: "chart=2" clicks Option1_2.
            auto* option = child<QAbstractButton>(main, QStringLiteral("Option1_") + argument);
            // Timing starts before the click and ends once page 1 is painted and the loop is idle.
            const qint64 start = monotonicNs();
            watchFirstPage(pagesOf(main), [option] { option->click(); });
            report("chart " + QByteArray::number(monotonicNs() - start));
        } else if (name == u"page") {
            waitUntil([this] { return m_windowPainted; });
            // An empty name takes the first visible top-level window.
            watchFirstPage(pagesOf(topLevel({})), [] {});
        } else if (name == u"link") {
            child<QAbstractButton>(topLevel(QStringLiteral("frmMain")), QStringLiteral("cmdLink"))->click();
            // The click runs linkToFs synchronously, so frmFS9 is expected to be visible already.
            QWidget* flight = topLevel(QStringLiteral("frmFS9"));
            if (!flight) {
                fail("no frmFS9");
            }
            watchFirstPage(pagesOf(flight), [] {});
        } else if (name == u"zoom") {
            QWidget* view = chartViewInSight();
            const qint64 start = monotonicNs();
            // The percent becomes a factor: 150 gives 1.5. Only the time until "sharp" is
            // reported; the idle wait after it is excluded.
            view->setProperty("zoom", argument.toDouble() / 100);
            waitUntil([view] { return view->property("sharp").toBool(); });
            const qint64 sharp = monotonicNs();
            waitIdle();
            report("zoom " + QByteArray::number(sharp - start));
        } else if (name == u"rest") {
            QWidget* view = chartViewInSight();
            waitUntil([view] { return view->property("settled").toBool(); });
            waitIdle();
        } else if (name == u"stress") {
            stress();
        } else if (name == u"open") {
            openChart(argument);
        } else if (name == u"place") {
            placeChart(argument);
        } else if (name == u"aircraft") {
            aircraftFeed(argument);
        } else if (name == u"item") {
            followAircraft(argument.toDouble());
        } else if (name == u"pss") {
            report("pss " + anonymousAndSharedKb());
        } else if (name == u"hwm") {
            report("hwm " + peakResidentKb());
        } else if (name == u"memory") {
            report("memory " + memoryKb());
        } else if (name == u"settle") {
            // Dropping the filter and the dispatcher connection removes the probe's per-event
            // cost. The return means any steps after "settle" never run.
            qApp->removeEventFilter(this);
            disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
            report("settled");
            return;
        } else if (name == u"exit") {
            // Skips destructors and Qt's shutdown, so only stdout lines already flushed by
            // report() survive.
            _exit(0);
        } else {
            fail("unknown step " + step.toUtf8());
        }
    }
}

bool BenchProbe::eventFilter(QObject* watched, QEvent* event) {
    // Any widget's paint marks the window as painted. A paint counts as a page paint only for the
    // watched viewport and only once page 0 has been rendered, so placeholder paints are ignored.
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        m_windowPainted = true;
        if (watched == m_viewport && m_pageRendered) {
            m_pagePainted = true;
        }
        if (watched == m_aircraftItem) {
            const QString text = static_cast<QAbstractButton*>(watched)->text();
            // Consecutive paints with the same text are folded, so only changes of the item's text
            // are recorded.
            if (m_aircraftPaints.isEmpty() || m_aircraftPaints.last().second != text) {
                m_aircraftPaints.append({monotonicNs(), text});
            }
        }
    }
    // The event is never consumed, so the program receives it exactly as it would without the
    // probe.
    return QObject::eventFilter(watched, event);
}

void BenchProbe::pageRendered(int page) {
    if (page == 0) {
        m_pageRendered = true;
    }
}

// Blocks until events arrive, then re-tests the condition after each batch. There is no timeout: a
// condition never met keeps the probe waiting, and the aboutToBlock wakeUp() lets idle-based
// conditions be re-tested.
void BenchProbe::waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void BenchProbe::waitIdle() {
    // Resetting first means an idle moment before this call does not count; only the next
    // aboutToBlock sets the flag.
    m_idle = false;
    waitUntil([this] { return m_idle; });
}

void BenchProbe::watchFirstPage(const PageWatch& watch, const std::function<void()>& action) {
    // The viewport and flags are reset before connecting and acting, so a render or paint caused
    // by the action cannot be missed.
    m_viewport = watch.pages;
    m_pageRendered = false;
    m_pagePainted = false;
    const QMetaObject::Connection rendered = connect(watch.renderer, watch.signal, this, SLOT(pageRendered(int)));
    action();
    waitUntil([this] { return m_pagePainted; });
    waitIdle();
    disconnect(rendered);
    m_viewport = nullptr;
}

void BenchProbe::stress() {
    QWidget* view = chartViewInSight();
    QWidget* pages = view->findChild<QWidget*>(QStringLiteral("chartPages"));
    StallMeter stalls(this);
    // 20 zoom steps (10 in, 10 out), then a drag of 40 moves, one every 20 ms as a hand would.
    constexpr int ZoomSteps = 20;
    constexpr int DragMoves = 40;
    // The drag starts from the middle of the pages widget.
    const QPointF middle(pages->width() / 2.0, pages->height() / 2.0);
    int step = 0;
    QTimer timer;
    timer.setInterval(20);
    // The lambda captures locals by reference; they stay valid because waitUntil() below returns
    // only after the timer has stopped.
    connect(&timer, &QTimer::timeout, this, [&] {
        if (step < ZoomSteps) {
            // Ten steps of 1.25 (a total of about 9.31) and then ten of 1/1.25 bring the zoom back
            // to where it started, up to rounding.
            const qreal factor = step < ZoomSteps / 2 ? 1.25 : 1 / 1.25;
            view->setProperty("zoom", view->property("zoom").toReal() * factor);
        } else if (step < ZoomSteps + DragMoves) {
            const int move = step - ZoomSteps;
            // Each move adds (-3, -4) px, so move 39 lies at (-117, -156) from the middle, 195 px
            // away.
            const QPointF at = middle + QPointF(-3.0 * move, -4.0 * move);
            if (move == 0) {
                // The press goes out before the first move and the release after the last one, at
                // the final position.
                QMouseEvent press(QEvent::MouseButtonPress, middle, pages->mapToGlobal(middle), Qt::LeftButton,
                                  Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(pages, &press);
            }
            QMouseEvent drag(QEvent::MouseMove, at, pages->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(pages, &drag);
            if (move == DragMoves - 1) {
                QMouseEvent release(QEvent::MouseButtonRelease, at, pages->mapToGlobal(at), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier);
                QCoreApplication::sendEvent(pages, &release);
            }
        } else {
            // Reached at step 60, one tick after the release; the wait below then returns.
            timer.stop();
        }
        ++step;
    });
    timer.start();
    waitUntil([&timer] { return !timer.isActive(); });
    waitUntil([view] { return view->property("settled").toBool(); });
    report(stalls.report());
}

void BenchProbe::openChart(const QString& argument) {
    QWidget* main = topLevel(QStringLiteral("frmMain"));
    // The argument is "INDEX" or "INDEX:LAT:LON"; the part before the first colon picks the option
    // button.
    auto* option = child<QAbstractButton>(main, QStringLiteral("Option1_") + argument.section(u':', 0, 0));
    auto* viewer = dynamic_cast<PdfViewer*>(main->findChild<QWidget*>(QStringLiteral("openPDF")));
    if (!viewer) {
        fail("frmMain has no chart viewer");
    }
    const bool onChart = argument.contains(u':');
    // Without a position, the fixed point -45, -170 is given, so the georeference is still read.
    const auto [latitude, longitude] = onChart ? position(argument.section(u':', 1)) : std::pair(-45.0, -170.0);
    // The aircraft is given before the click, so the chart opens with it and that work falls
    // inside the stall measurement.
    viewer->setAircraft(AircraftMark{latitude, longitude, 0.0, false});
    StallMeter stalls(this);
    watchFirstPage(pagesOf(main), [option] { option->click(); });
    QWidget* view = chartViewInSight();
    waitUntil([view] { return view->property("settled").toBool(); });
    // The stall report is taken at "settled" but printed only after the drawing check, so a failed
    // check prints only the error line.
    const QByteArray stalled = stalls.report();
    if (onChart) {
        requireAircraftDrawn(view);
    }
    report(stalled);
}

void BenchProbe::placeChart(const QString& argument) {
    const auto [latitude, longitude] = position(argument);
    QWidget* view = chartViewInSight();
    PdfViewer* viewer = viewerOf(view);
    StallMeter stalls(this);
    viewer->setAircraft(AircraftMark{latitude, longitude, 0.0, false});
    waitUntil([view] { return view->property("settled").toBool(); });
    const QByteArray stalled = stalls.report();
    requireAircraftDrawn(view);
    // The idle wait runs after the stall report is taken, so it is not part of the measurement.
    waitIdle();
    report(stalled);
}

void BenchProbe::aircraftFeed(const QString& argument) {
    const QStringList parts = argument.split(u':');
    // value() gives an empty string for a missing part, which reads as 0.
    const double seconds = parts.value(0).toDouble();
    const double latitude = parts.value(1).toDouble();
    const double longitude = parts.value(2).toDouble();
    QWidget* view = chartViewInSight();
    QWidget* pages = view->findChild<QWidget*>(QStringLiteral("chartPages"));
    PdfViewer* viewer = viewerOf(view);
    auto* follow = view->parentWidget()->findChild<QAction*>(QStringLiteral("followAction"));
    if (!follow || !pages) {
        fail("no viewer to give the aircraft to");
    }
    viewer->setAircraft(AircraftMark{latitude, longitude, 0.0, false});
    // Following is switched on after the aircraft is given, and the view then rests before the
    // feed starts.
    follow->setChecked(true);
    waitUntil([view] { return view->property("settled").toBool(); });
    waitIdle();

    const quint64 before = view->property("tilesRendered").toULongLong();
    QList<qint64> redrawn;
    qint64 given = 0;
    bool painted = false;
    // The end of the paint that shows a position: the loop going idle after it.
    m_viewport = pages;
    m_pagePainted = false;
    // Set to true so that every paint of the pages widget counts in eventFilter(), without waiting
    // for a page-0 render.
    m_pageRendered = true;
    const QMetaObject::Connection idle =
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [&] {
            // The first idle after a paint that follows a given position records that position's
            // latency; later idles for the same position add nothing.
            if (given != 0 && m_pagePainted && !painted) {
                painted = true;
                redrawn.append(monotonicNs() - given);
            }
        });
    int tick = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    // A 200 ms interval is 5 Hz, so 3 seconds give int(3 * 5) = 15 positions.
    feed.setInterval(200);
    connect(&feed, &QTimer::timeout, this, [&] {
        // The angle advances 0.3 rad per tick, circling 0.0005 degrees around the start. The
        // heading is tick*17 mod 360, so tick 22 gives 14.
        const double angle = tick * 0.3;
        ++tick;
        m_pagePainted = false;
        painted = false;
        // The time is taken just before setAircraft(), so each latency includes the viewer's
        // handling of the new position.
        given = monotonicNs();
        viewer->setAircraft(AircraftMark{latitude + 0.0005 * std::cos(angle), longitude + 0.0005 * std::sin(angle),
                                         std::fmod(tick * 17.0, 360.0), false});
    });
    const qint64 wallStart = monotonicNs();
    const qint64 cpuStart = cpuNs();
    feed.start();
    const int ticks = int(seconds * 5);
    waitUntil([&] { return tick >= ticks; });
    feed.stop();
    // CPU and wall time stop at the last tick, before the final idle wait.
    const qint64 cpu = cpuNs() - cpuStart;
    const qint64 wall = monotonicNs() - wallStart;
    waitIdle();
    disconnect(idle);
    m_viewport = nullptr;
    std::sort(redrawn.begin(), redrawn.end());
    // Reports -1 when no given position reached a paint.
    const qint64 p95 = redrawn.isEmpty() ? -1 : redrawn[qsizetype((redrawn.size() - 1) * 0.95)];
    report("aircraft " + QByteArray::number(p95) + " " + QByteArray::number(before) + " " +
           QByteArray::number(view->property("tilesRendered").toULongLong()) + " " + QByteArray::number(cpu) + " " +
           QByteArray::number(wall));
}

void BenchProbe::followAircraft(double seconds) {
    QAbstractButton* item = nullptr;
    waitUntil([&item] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* found =
                window->isVisible() ? window->findChild<QAbstractButton*>(QStringLiteral("aircraftItem")) : nullptr;
            // The scan does not stop at the first match, so when several windows show an item, the
            // last one found is kept.
            if (found && found->isVisible()) {
                item = found;
            }
        }
        return item != nullptr;
    });
    // From here, eventFilter() records this item's paints.
    m_aircraftItem = item;
    m_aircraftPaints.clear();
    QList<qint64> busy;
    qint64 lastTick = monotonicNs();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    connect(&heartbeat, &QTimer::timeout, this, [&] {
        const qint64 now = monotonicNs();
        busy.append(std::max<qint64>(0, now - lastTick - 1000000));
        lastTick = now;
    });
    heartbeat.start();
    // Seconds become nanoseconds: 2.5 gives 2500000000. The 1 ms heartbeat keeps events arriving,
    // so the end time is re-checked about every millisecond.
    const qint64 end = monotonicNs() + static_cast<qint64>(seconds * 1e9);
    waitUntil([end] { return monotonicNs() >= end; });
    heartbeat.stop();
    // Cleared first, so no further paints are recorded while the results are printed.
    m_aircraftItem = nullptr;
    for (const auto& [at, text] : std::as_const(m_aircraftPaints)) {
        report("painted " + QByteArray::number(at) + ' ' + text.toUtf8());
    }
    std::sort(busy.begin(), busy.end());
    const qint64 longest = busy.isEmpty() ? 0 : busy.last();
    const qint64 p95 = busy.isEmpty() ? 0 : busy[qsizetype((busy.size() - 1) * 0.95)];
    report("item " + QByteArray::number(longest) + " " + QByteArray::number(p95));
}
