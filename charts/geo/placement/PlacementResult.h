#pragma once

#include "charts/geo/GeoTransform.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// A point of a page matched with a position: a runway end, or where a graticule label's line runs.
struct MatchedPoint {
    // What it is: "RWY 28R", "37°38'N".
    QString name;
    QPointF page;
    GeoPosition position;
    // Metres between its position and where the fit puts its page point.
    double residual = 0;
};

// How a page was placed by its own drawing, or why it was not.
struct PlacementResult {
    enum class Source { None, Runways, Graticule };

    // What placed the page; None when it is not placed.
    Source source = Source::None;
    // Set when the page is placed: page points to positions, GeoTransform's fit of the control
    // points in the local projection of that kind (kept to make it again).
    std::optional<GeoTransform> transform;
    std::vector<ControlPoint> controls;
    LocalProjection::Kind kind = LocalProjection::Kind::Stereographic;
    std::vector<MatchedPoint> points;
    // What was found, for a tool tip when the page is not placed: "runways: 1 of 4 found".
    QString summary;

    bool placed() const { return transform.has_value(); }
};
