#pragma once

#include <QRectF>
#include <QString>

class QPainter;
struct AirportFacts;

// What the title block of every page says.
struct ChartTitle {
    QString code;
    QString airportName;
    QString country;
    QString category;
    QString position; // reference point and elevation, one line
};

// The furniture of a chart page: frame, title block, the sample warning band and watermark,
// and the footer.
class ChartFrame {
public:
    static ChartTitle title(const AirportFacts& facts, const QString& category);

    // Paints the furniture of page pageNumber (from 1) of pageCount; returns the area left for the chart.
    static QRectF paint(QPainter& painter, const QRectF& page, const ChartTitle& title, int pageNumber, int pageCount);
};
