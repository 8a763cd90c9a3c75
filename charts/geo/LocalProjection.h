#pragma once

#include "charts/geo/GeoPosition.h"

#include <QPointF>

// A plane in metres around a centre on the WGS 84 ellipsoid, x east and y north, true to scale at
// the centre, for fitting a chart's page to positions over the few tens of kilometres a chart
// covers. Longitudes are taken relative to the centre's, so an area across the antimeridian is one
// piece.
class LocalProjection {
public:
    enum class Kind {
        // Degrees scaled to metres at the centre: a page drawn linear in latitude and longitude
        // (a geographic coordinate system) is exactly affine in it.
        Equirectangular,
        // Stereographic around the centre: conformal, as the projections of most charts are, so a
        // page in such a projection is affine in it to far below a metre.
        Stereographic,
    };

    LocalProjection(Kind kind, GeoPosition centre);

    Kind kind() const { return m_kind; }
    GeoPosition centre() const { return m_centre; }
    QPointF toPlane(const GeoPosition& position) const;
    GeoPosition toPosition(const QPointF& plane) const;
    // Angle in degrees between the centre and a position, seen from the earth's centre.
    double angleFromCentre(const GeoPosition& position) const;

    // A longitude in degrees within [-180, 180).
    static double wrapped(double longitude);

private:
    Kind m_kind;
    GeoPosition m_centre;
    // The ellipsoid's radii of curvature at the centre's latitude, metres: along the meridian and
    // across it.
    double m_meridian;
    double m_normal;
};
