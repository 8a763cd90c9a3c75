#pragma once

#include <QMetaObject>
#include <QObject>
#include <QVariant>
#include <QWidget>

// Reads and drives the chart view inside a viewer's widget by its property and slot names, as the
// benchmark does: the viewer's interface carries none of them. Without a chart view (the plugin
// could not be loaded, or not yet) every read fails the test that makes it.
class ChartViewProbe {
public:
    explicit ChartViewProbe(const QWidget* viewer) : m_viewer(viewer) {}

    // The chart view, null while there is none.
    QObject* view() const { return m_viewer->findChild<QObject*>(QStringLiteral("chartView")); }

    int pageCount() const { return read("pageCount").toInt(); }
    int currentPage() const { return read("currentPage").toInt(); }
    qreal zoom() const { return read("zoom").toReal(); }
    bool fitsWidth() const { return read("fitsWidth").toBool(); }
    int rotation() const { return read("rotation").toInt(); }
    bool isSettled() const { return view() && read("settled").toBool(); }
    quint64 tilesRendered() const { return read("tilesRendered").toULongLong(); }

    void zoomIn() const { call("zoomIn"); }
    void zoomOut() const { call("zoomOut"); }
    void fitWidth() const { call("fitWidth"); }
    void rotate() const { call("rotate"); }

private:
    QVariant read(const char* name) const {
        QObject* chartView = view();
        const QVariant value = chartView ? chartView->property(name) : QVariant();
        if (!value.isValid()) {
            qFatal("no chart view with a property %s", name);
        }
        return value;
    }
    void call(const char* slot) const {
        QObject* chartView = view();
        if (!chartView || !QMetaObject::invokeMethod(chartView, slot)) {
            qFatal("no chart view with a slot %s", slot);
        }
    }

    const QWidget* m_viewer;
};
