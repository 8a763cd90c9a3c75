#pragma once

#include "AirportFacts.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class LocalMap;
class QPainter;

// One strip of concrete: both ends of a runway, or the one end of a runway used one way only.
struct RunwayStrip {
    RunwayEndFacts low;  // the end with the lower number (or the only one)
    RunwayEndFacts high; // number empty for a runway used one way only
    QPointF centre;      // metres east and north of the reference point
    double length = 0;   // metres
    double width = 0;    // metres

    // Unit vector (east, north) along a landing on the low end.
    QPointF direction() const;
    QPointF lowThreshold() const { return centre - direction() * (length / 2); }
    QPointF highThreshold() const { return centre + direction() * (length / 2); }
};

// The runways of an airport placed on the ground: headings from the runway numbers, lengths
// and widths from the record, and positions from the threshold coordinates.
class RunwayLayout {
public:
    explicit RunwayLayout(const AirportFacts& facts);

    const QList<RunwayStrip>& strips() const { return m_strips; }
    // The ground the runways cover, never empty: a small square round the reference point
    // for an airport without runways.
    QRectF bounds() const;
    // The longest strip, or nullptr when there is none.
    const RunwayStrip* longest() const;
    // The threshold of an end (metres), and the unit vector of a landing on it.
    QPointF threshold(const RunwayEndFacts& end) const;

    enum class Detail { Plain, Numbers, Dimensions };
    void paint(QPainter& painter, const LocalMap& map, Detail detail) const;

private:
    void paintNumbers(QPainter& painter, const LocalMap& map) const;

    QList<RunwayStrip> m_strips;
};
