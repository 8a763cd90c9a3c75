#pragma once

#include <QRectF>

#include <memory>

class QPainter;
struct AirportFacts;

// The pages of one chart category for one airport.
class ChartSheets {
public:
    virtual ~ChartSheets() = default;

    virtual int pageCount() const = 0;
    // Paints page (0-based) into body, the area the frame leaves free.
    virtual void paintPage(QPainter& painter, const QRectF& body, int page) const = 0;

    // The sheets of the category whose file digit is digit ('1' to '6', '8'); nullptr for another digit.
    static std::unique_ptr<ChartSheets> forCategory(const AirportFacts& facts, char digit);
};
