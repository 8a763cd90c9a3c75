#include "BenchProbe.h"

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

qint64 monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<qint64>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

void report(const QByteArray& line) {
    std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

[[noreturn]] void fail(const QByteArray& what) {
    report("error " + what);
    _exit(3);
}

QWidget* topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && (name.isEmpty() || widget->objectName() == name)) {
            return widget;
        }
    }
    return nullptr;
}

template <typename T> T* child(QWidget* window, const QString& name) {
    T* found = window ? window->findChild<T*>(name) : nullptr;
    if (!found) {
        fail("no " + name.toUtf8());
    }
    return found;
}

QAbstractScrollArea* pdfView(QWidget* window) {
    if (window && window->inherits("QPdfView")) {
        return static_cast<QAbstractScrollArea*>(window);
    }
    const QList<QAbstractScrollArea*> areas =
        window ? window->findChildren<QAbstractScrollArea*>() : QList<QAbstractScrollArea*>();
    for (QAbstractScrollArea* area : areas) {
        if (area->inherits("QPdfView")) {
            return area;
        }
    }
    fail("no QPdfView");
}

QByteArray peakResidentKb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:")) {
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
    if (script.isEmpty()) {
        return;
    }
    auto* probe = new BenchProbe(script.split(u' ', Qt::SkipEmptyParts));
    QMetaObject::invokeMethod(probe, &BenchProbe::run, Qt::QueuedConnection);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

BenchProbe::BenchProbe(QStringList steps) : QObject(qApp), m_steps(std::move(steps)) {
    qApp->installEventFilter(this);
}

void BenchProbe::run() {
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
        if (!m_idle) {
            m_idle = true;
            m_idleAt = monotonicNs();
            // The loop was about to sleep: wake it so that the waiting step sees it.
            QAbstractEventDispatcher::instance()->wakeUp();
        }
    });
    for (const QString& step : std::as_const(m_steps)) {
        const QString name = step.section(u'=', 0, 0);
        const QString argument = step.section(u'=', 1);
        if (name == u"shown") {
            waitUntil([this] { return m_windowPainted; });
            waitIdle();
            report("shown " + QByteArray::number(m_idleAt));
        } else if (name == u"lookup") {
            QWidget* main = topLevel(QStringLiteral("frmMain"));
            child<QLineEdit>(main, QStringLiteral("txtIcao"))->setText(argument);
            child<QAbstractButton>(main, QStringLiteral("cmdElabora"))->click();
            waitIdle();
        } else if (name == u"chart") {
            QWidget* main = topLevel(QStringLiteral("frmMain"));
            auto* option = child<QAbstractButton>(main, QStringLiteral("Option1_") + argument);
            const qint64 start = monotonicNs();
            watchFirstPage(pdfView(main), [option] { option->click(); });
            report("chart " + QByteArray::number(monotonicNs() - start));
        } else if (name == u"page") {
            waitUntil([this] { return m_windowPainted; });
            watchFirstPage(pdfView(topLevel({})), [] {});
        } else if (name == u"link") {
            child<QAbstractButton>(topLevel(QStringLiteral("frmMain")), QStringLiteral("cmdLink"))->click();
            QWidget* flight = topLevel(QStringLiteral("frmFS9"));
            if (!flight) {
                fail("no frmFS9");
            }
            watchFirstPage(pdfView(flight), [] {});
        } else if (name == u"hwm") {
            report("hwm " + peakResidentKb());
        } else if (name == u"memory") {
            report("memory " + memoryKb());
        } else if (name == u"settle") {
            qApp->removeEventFilter(this);
            disconnect(QAbstractEventDispatcher::instance(), nullptr, this, nullptr);
            report("settled");
            return;
        } else if (name == u"exit") {
            _exit(0);
        } else {
            fail("unknown step " + step.toUtf8());
        }
    }
}

bool BenchProbe::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        m_windowPainted = true;
        if (watched == m_viewport && m_pageRendered) {
            m_pagePainted = true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void BenchProbe::pageRendered(int page) {
    if (page == 0) {
        m_pageRendered = true;
    }
}

void BenchProbe::waitUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void BenchProbe::waitIdle() {
    m_idle = false;
    waitUntil([this] { return m_idle; });
}

void BenchProbe::watchFirstPage(QAbstractScrollArea* view, const std::function<void()>& action) {
    QObject* renderer = nullptr;
    for (QObject* object : view->findChildren<QObject*>()) {
        if (object->inherits("QPdfPageRenderer")) {
            renderer = object;
        }
    }
    if (!renderer) {
        fail("no page renderer");
    }
    m_viewport = view->viewport();
    m_pageRendered = false;
    m_pagePainted = false;
    const QMetaObject::Connection rendered =
        connect(renderer, SIGNAL(pageRendered(int, QSize, QImage, QPdfDocumentRenderOptions, quint64)), this,
                SLOT(pageRendered(int)));
    action();
    waitUntil([this] { return m_pagePainted; });
    waitIdle();
    disconnect(rendered);
    m_viewport = nullptr;
}
