#pragma once

#include <QElapsedTimer>
#include <QKeySequence>
#include <QString>
#include <QTimer>
#include <QToolButton>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AircraftFeed;
class AirportIndex;
class QMenu;

// The aircraft item of a viewer's page bar: distance and true bearing from the aircraft to the
// airport of the chart shown ("✈ 12 NM 245°"), or to the nearest airport, named, when the chart's
// airport is not known ("✈ LIRF 3.2 NM 120°"); "✈ no position", dimmed, once the feed is stale.
// Hidden until a first position arrives. The texts change at most every MinimumInterval, always to
// the newest position; a position that changes nothing shown costs no more than reading it.
// Clicking it (or NearestKey in its window) opens the nearest airports, whose entries the window
// fills in. Lives on the UI thread; the feed outlives it.
class AircraftItem : public QToolButton {
    Q_OBJECT

public:
    static constexpr int MinimumIntervalMs = 100;
    static inline const QKeySequence NearestKey{Qt::CTRL | Qt::Key_L};

    // Adds one airport of the nearest list to menu: label is "CODE  NAME  12 NM 245°".
    using AddAirport = std::function<void(QMenu& menu, const QString& code, const QString& label)>;

    AircraftItem(AircraftFeed& feed, AddAirport addAirport, QWidget* parent = nullptr);

    // Shows the feed's newest state: the texts follow at once, or when MinimumIntervalMs has passed
    // since they last changed; when they would not change, nothing is done. The window calls it from
    // its handler of the feed's aircraftChanged.
    void showNewestState();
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
    // What the texts are made from: equal readings make equal texts.
    struct Reading {
        bool stale = false;
        // the airport measured to, a place of this index; null when none is
        std::shared_ptr<const AirportIndex> airports;
        std::uint32_t place = 0;
        bool chartAirport = false;
        // tenths of a mile as shown, and whole degrees
        long tenths = 0;
        int degrees = 0;
        std::string source;
        std::uint64_t ignored = 0;
        bool operator==(const Reading&) const = default;
    };

    // Nothing before a first position.
    std::optional<Reading> read() const;
    // Sets the texts from the newest state at once.
    void refresh();
    void setTexts(const Reading& reading);
    void fillNearest();

    AircraftFeed& m_feed;
    AddAirport m_addAirport;
    // the code of the chart's airport, as the index holds codes
    std::string m_chartAirport;
    QMenu* m_menu = nullptr;
    QTimer m_pending;
    QElapsedTimer m_lastRefresh;
    // what the texts were last made from
    std::optional<Reading> m_shown;
};
