#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"

#include <QHash>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <optional>

// How a chart was last seen in a viewer.
struct ChartPlace {
    enum class Zoom { FitWidth, FitPage, Custom };

    Zoom zoomMode = Zoom::FitWidth;
    // Pixels per point relative to the screen's resolution (1.0 is the real size); used when Custom.
    qreal zoom = 1.0;
    int rotation = 0;
    // The page at the top left corner of the view, and the point of it there, in points of the page
    // as turned.
    int page = 0;
    QPointF point;

    friend bool operator==(const ChartPlace&, const ChartPlace&) = default;
};

// What the viewers of one run share and never save: where each chart file was last left, in any
// viewer, and whether night colours are on (night mode, once on, holds for every viewer); how they
// read a chart's georeference, and the threads they read it on. The session is made before the
// viewers and goes after them: a viewer that goes leaves its read to end on its own, and the session
// going waits for the reads still running.
class ViewerSession : public QObject {
    Q_OBJECT

public:
    // Reads the georeference of the chart at a path; called on a viewer's reading thread, never on
    // the UI thread.
    using GeoreferenceSource = std::function<ChartGeoreference(const QString& chartPath)>;

    // The runways of the airport a chart is of, as the data file gives them, for placing the chart
    // by hand; none when the data file has no record of it. Called on a reading thread.
    using AirportSource = std::function<std::optional<AirportRunways>(const QString& chartPath)>;

    // Without a source, every chart's georeference is unreadable; without an airport source, no
    // chart has an airport.
    explicit ViewerSession(GeoreferenceSource georeference = {}, AirportSource airport = {}, QObject* parent = nullptr);

    const GeoreferenceSource& georeferenceSource() const { return m_georeference; }
    const AirportSource& airportSource() const { return m_airport; }
    // Runs `read` (a chart's georeference, an airport's runways) on one of the session's reading
    // threads (two: a chart that takes long holds up no more than one viewer).
    void startReading(std::function<void()> read);
    // A read started is still running.
    bool isReading() const { return m_reading.activeThreadCount() > 0; }

    std::optional<ChartPlace> place(const QString& path) const;
    void remember(const QString& path, const ChartPlace& place);

    bool nightMode() const { return m_night; }
    void setNightMode(bool on);

signals:
    void nightModeChanged(bool on);

private:
    GeoreferenceSource m_georeference;
    AirportSource m_airport;
    QHash<QString, ChartPlace> m_places;
    bool m_night = false;
    // Last: its threads end before the rest goes.
    QThreadPool m_reading;
};
