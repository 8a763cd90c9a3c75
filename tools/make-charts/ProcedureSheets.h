#pragma once

#include "AirportFacts.h"
#include "ChartSheets.h"
#include "RunwayLayout.h"

#include <QList>
#include <QPointF>
#include <QString>

class LocalMap;

// STAR procedures (4), visual and instrument approach charts (5) and SID procedures (6).
// The fixes and routes are invented round the airport's real runways.
class ProcedureSheets : public ChartSheets {
public:
    ProcedureSheets(const AirportFacts& facts, char digit);

    int pageCount() const override;
    void paintPage(QPainter& painter, const QRectF& body, int page) const override;

private:
    struct Fix {
        QString name;
        QPointF position; // metres east and north of the reference point
    };

    QList<Fix> entryFixes() const;
    static const Fix* exitFix(const QList<Fix>& fixes, double heading);
    // The runway ends that get an instrument approach page: the first two with an ILS, or else
    // the low end of the longest runway (flown as an RNAV approach).
    QList<RunwayEndFacts> approachEnds() const;
    // One end per runway direction, at most four, for the departures.
    QList<RunwayEndFacts> departureEnds() const;

    LocalMap areaMap(QPainter& painter, const QRectF& box) const;
    void paintArrivals(QPainter& painter, const QRectF& body) const;
    void paintArrivalTable(QPainter& painter, const QRectF& body) const;
    void paintDepartures(QPainter& painter, const QRectF& body) const;
    void paintDepartureTable(QPainter& painter, const QRectF& body) const;
    void paintVisualApproach(QPainter& painter, const QRectF& body) const;
    void paintInstrumentApproach(QPainter& painter, const QRectF& body, const RunwayEndFacts& end) const;
    void paintProfile(QPainter& painter, const QRectF& box, int fafAltitude) const;

    const AirportFacts& m_facts;
    RunwayLayout m_layout;
    char m_digit;
};
