/*
 * Maps WGS 84 positions to a plane in metres around a centre and back, equirectangular or
 * stereographic. The constructor works out the ellipsoid's two radii of curvature at the centre's
 * latitude once. Both directions scale a sphere's formulas by those radii, x by the normal radius
 * and y by the meridian one.
 */
#include "charts/geo/LocalProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// WGS 84.
constexpr double SemiMajor = 6378137.0;
constexpr double Flattening = 1 / 298.257223563;
// e² = f(2 − f).
constexpr double EccentricitySquared = Flattening * (2 - Flattening);

constexpr double Radians = std::numbers::pi / 180;

} // namespace

// At the equator s = 0, so m_normal is the semi-major axis and m_meridian is that axis times (1 −
// e²).
LocalProjection::LocalProjection(Kind kind, GeoPosition centre) : m_kind(kind), m_centre(centre) {
    const double s = std::sin(centre.latitude * Radians);
    const double w = 1 - EccentricitySquared * s * s;
    m_normal = SemiMajor / std::sqrt(w);
    m_meridian = SemiMajor * (1 - EccentricitySquared) / (w * std::sqrt(w));
}

// fmod keeps the sign of its argument, hence the +360: 190 gives fmod(370, 360) = 10, then -170;
// -190 gives -10, then 350, then 170.
double LocalProjection::wrapped(double longitude) {
    const double turned = std::fmod(longitude + 180, 360);
    return (turned < 0 ? turned + 360 : turned) - 180;
}

QPointF LocalProjection::toPlane(const GeoPosition& position) const {
    const double phi0 = m_centre.latitude * Radians;
    const double phi = position.latitude * Radians;
    // Wrapping the difference keeps neighbours across the antimeridian close: a centre at 179 and
    // a position at -179 give 2°, not -358°.
    const double lambda = wrapped(position.longitude - m_centre.longitude) * Radians;
    if (m_kind == Kind::Equirectangular) {
        return {m_normal * std::cos(phi0) * lambda, m_meridian * (phi - phi0)};
    }
    // k is the stereographic scale factor. At the centre (phi = phi0, lambda = 0) the denominator
    // is 2, so k = 1 and the plane is true to scale there.
    const double k = 2 / (1 + std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda));
    return {m_normal * k * std::cos(phi) * std::sin(lambda),
            m_meridian * k * (std::cos(phi0) * std::sin(phi) - std::sin(phi0) * std::cos(phi) * std::cos(lambda))};
}

GeoPosition LocalProjection::toPosition(const QPointF& plane) const {
    const double phi0 = m_centre.latitude * Radians;
    if (m_kind == Kind::Equirectangular) {
        return {m_centre.latitude + plane.y() / m_meridian / Radians,
                wrapped(m_centre.longitude + plane.x() / (m_normal * std::cos(phi0)) / Radians)};
    }
    const double x = plane.x() / m_normal;
    const double y = plane.y() / m_meridian;
    const double rho = std::hypot(x, y);
    // At the origin rho is 0, and the formulas below divide by it.
    if (rho == 0) {
        return m_centre;
    }
    // c is the angle from the centre, undoing the k of toPlane.
    const double c = 2 * std::atan(rho / 2);
    const double phi = std::asin(std::cos(c) * std::sin(phi0) + y * std::sin(c) * std::cos(phi0) / rho);
    const double lambda =
        std::atan2(x * std::sin(c), rho * std::cos(phi0) * std::cos(c) - y * std::sin(phi0) * std::sin(c));
    return {phi / Radians, wrapped(m_centre.longitude + lambda / Radians)};
}

double LocalProjection::angleFromCentre(const GeoPosition& position) const {
    const double phi0 = m_centre.latitude * Radians;
    const double phi = position.latitude * Radians;
    // Unlike toPlane, the difference is not wrapped; cos(lambda) has the same value either way.
    const double lambda = (position.longitude - m_centre.longitude) * Radians;
    const double cosine = std::sin(phi0) * std::sin(phi) + std::cos(phi0) * std::cos(phi) * std::cos(lambda);
    // Rounding can push the cosine slightly past ±1, where acos would give NaN.
    return std::acos(std::clamp(cosine, -1.0, 1.0)) / Radians;
}
