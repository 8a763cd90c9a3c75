/*
 * Declares the ChartSheets implementation for the aerodrome sheets; the sheet digit picks which
 * one it paints. Its three fields are filled once in the constructor.
 */
#pragma once

#include "AirportFacts.h"
#include "ChartSheets.h"
#include "RunwayLayout.h"

// Aerodrome data (1), aerodrome chart (2), obstacle chart (3) and local restrictions (8).
class AerodromeSheets : public ChartSheets {
public:
    AerodromeSheets(const AirportFacts& facts, char digit);

    int pageCount() const override;
    void paintPage(QPainter& painter, const QRectF& body, int page) const override;

private:
    void paintGeneralData(QPainter& painter, const QRectF& body) const;
    void paintLandingAids(QPainter& painter, const QRectF& body) const;
    void paintAerodromeChart(QPainter& painter, const QRectF& body) const;
    void paintObstacles(QPainter& painter, const QRectF& body) const;
    void paintRestrictions(QPainter& painter, const QRectF& body) const;

    // A reference, not a copy, so the facts passed in must outlive this object.
    const AirportFacts& m_facts;
    RunwayLayout m_layout;
    char m_digit;
};
