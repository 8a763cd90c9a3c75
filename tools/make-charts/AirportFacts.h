#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

class SlotPanel;

// One runway end as the record gives it: the 12 fields of a runway line.
struct RunwayEndFacts {
    QString number;
    QString surface;
    QString length;
    QString width;
    QString ilsFrequency;
    QString ilsCourse;
    QString thresholdLatitude;
    QString thresholdLongitude;
    QString thresholdElevation;
    QString lighting;
    QString ilsIdent;
    QString remarks;

    // Degrees, the direction of a landing on this end: ten times the runway number.
    double heading() const;
    bool hasIls() const { return !ilsFrequency.isEmpty(); }
};

// The facts of one airport that the charts draw on, taken from the data slots that the
// program's lookup fills.
struct AirportFacts {
    QString code;
    QString name;
    QString longitude;
    QString latitude;
    QString height;
    QString country;
    QList<RunwayEndFacts> runways;

    static AirportFacts fromSlots(const SlotPanel& panel);

    int elevationFeet() const { return feet(height); }
    // Metres east and north of the airport's reference point; nothing when a text is not an angle.
    std::optional<QPointF> localPosition(const QString& latitudeText, const QString& longitudeText) const;

    // "N47 27.5" or "E008 33.05" in degrees, south and west negative.
    static std::optional<double> degrees(const QString& text);
    // "3700 M" or "12000 FT" in metres.
    static double metres(const QString& text);
    // "1416 FT" or "432 M" in feet.
    static int feet(const QString& text);
};
