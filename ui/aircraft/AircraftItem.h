#pragma once

#include <QElapsedTimer>
#include <QKeySequence>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include <functional>

class AircraftFeed;
class QMenu;

// The aircraft item of a viewer's page bar: distance and true bearing from the aircraft to the
// airport of the chart shown ("✈ 12 NM 245°"), or to the nearest airport, named, when the chart's
// airport is not known ("✈ LIRF 3.2 NM 120°"); "✈ no position", dimmed, once the feed is stale.
// Hidden until a first position arrives. The text changes at most every MinimumInterval, always to
// the newest position. Clicking it (or NearestKey in its window) opens the nearest airports, whose
// entries the window fills in. Lives on the UI thread; the feed outlives it.
class AircraftItem : public QToolButton {
    Q_OBJECT

public:
    static constexpr int MinimumIntervalMs = 100;
    static inline const QKeySequence NearestKey{Qt::CTRL | Qt::Key_L};

    // Adds one airport of the nearest list to menu: label is "CODE  NAME  12 NM 245°".
    using AddAirport = std::function<void(QMenu& menu, const QString& code, const QString& label)>;

    AircraftItem(AircraftFeed& feed, AddAirport addAirport, QWidget* parent = nullptr);

    // The feed has a newer state: the texts follow at once, or when MinimumIntervalMs has passed
    // since they last changed. The window calls it from its handler of the feed's aircraftChanged.
    void positionChanged();
    // The code of the airport whose chart is shown; empty when none is.
    void setChartAirport(const QString& code);
    // A first position has arrived: the item shows wherever its page bar does.
    bool hasPosition() const;
    // Fills the nearest list anew and opens it (without waiting for it to close): under the item,
    // or in the middle of its window while the page bar is hidden. Nothing before a first position.
    void openNearest();
    // The nearest list as last opened; null before.
    QMenu* nearestMenu() const { return m_menu; }

signals:
    // The item's texts were set from the newest state.
    void refreshed();

protected:
    // Shows the item in each new parent once a position has come: it is made before its page bar.
    bool event(QEvent* event) override;

private:
    void refresh();
    void fillNearest();

    AircraftFeed& m_feed;
    AddAirport m_addAirport;
    QString m_chartAirport;
    QMenu* m_menu = nullptr;
    QTimer m_pending;
    QElapsedTimer m_lastRefresh;
    bool m_dimmed = false;
};
