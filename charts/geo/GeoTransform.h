#pragma once

#include "charts/geo/GeoPosition.h"
#include "charts/geo/LocalProjection.h"

#include <QPointF>
#include <QString>

#include <optional>
#include <vector>

// An affine map of the plane: x' = a x + c y + e, y' = b x + d y + f (the order of a PDF matrix).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    QPointF map(const QPointF& p) const { return {a * p.x() + c * p.y() + e, b * p.x() + d * p.y() + f}; }
    double determinant() const { return a * d - b * c; }
    // Assumes a determinant other than 0.
    Affine inverted() const;
};

// A point of a page whose position is known. page: points (1/72 inch) from the top-left corner of
// the page as shown (its crop box turned by its own /Rotate), x to the right, y down.
struct ControlPoint {
    QPointF page;
    GeoPosition position;
};

// From positions to points of one page and back: a local projection around the control points'
// centre, then the affine map that fits the control points best (least squares). Two points give a
// similarity (scale, rotation, offset), three or more a full affine map. Immutable; safe to use
// from any thread.
class GeoTransform {
public:
    enum class Fit { Similarity, Affine };

    // The transform, or nothing with error set to why the points cannot georeference a chart: too
    // few, two at one place, all on one line, a mirror image, a scale or stretch no chart has, or a
    // point far off the fit of the others.
    static std::optional<GeoTransform> fit(const std::vector<ControlPoint>& points, LocalProjection::Kind kind,
                                           QString* error = nullptr);

    // The page point of a position; nothing for one more than a quarter of the earth away from the
    // chart, which no page can show.
    std::optional<QPointF> toPage(const GeoPosition& position) const;
    GeoPosition toPosition(const QPointF& page) const;

    Fit fitKind() const { return m_fit; }
    const LocalProjection& projection() const { return m_projection; }
    // Per control point in their order: metres between its position and where its page point
    // falls by the fit.
    const std::vector<double>& residuals() const { return m_residuals; }
    double largestResidual() const;
    // Ground metres per page point, the mean of the two directions.
    double metresPerPoint() const;
    // The direction of a true bearing (degrees) at a position, as drawn on the page: degrees
    // clockwise from the page's up. Nothing where toPage gives nothing.
    std::optional<double> pageAngle(const GeoPosition& position, double bearing) const;

private:
    GeoTransform(LocalProjection projection, Fit fit, Affine toPage);

    LocalProjection m_projection;
    Fit m_fit;
    Affine m_toPage;
    Affine m_toPlane;
    std::vector<double> m_residuals;
};
