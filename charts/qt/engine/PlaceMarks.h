#pragma once

#include <QPointF>
#include <QString>

#include <array>
#include <functional>
#include <vector>

class QPainter;

// What Place on map shows over the page being placed: the points given so far, and the ends of each
// of the airport's runways where the fit of those points puts them, so that a wrong click shows at
// once. Points are of the unturned page, as the clicks give them.
struct PlaceMarks {
    struct End {
        QString ident;
        QPointF point;
    };
    struct Runway {
        std::array<End, 2> ends;
    };

    // The page placed, from 0; none while nothing is shown.
    int page = -1;
    std::vector<QPointF> given;
    std::vector<Runway> runways;

    // Draws them over the view, in blue (neither a chart's ink nor the aircraft's magenta), on a
    // halo of the paper's colour; `toView` gives a page point's place in the viewport.
    void paint(QPainter& painter, const std::function<QPointF(QPointF)>& toView, bool night) const;
};
