#include "charts/geo/GeoTransform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace {

// Points closer than this, on the page (points) or on the ground (metres), are one point.
constexpr double SamePagePoint = 1.0;
constexpr double SamePlace = 1.0;
// The smaller spread of three or more points across their main direction, as a share of the
// larger: below it they lie on one line for an affine fit.
constexpr double LeastSpread = 0.01;
// Page points to metres: a chart drawn at 1:100 (0.035 m a point) up to 1:50,000,000.
constexpr double MetresPerPointAtOneToOne = 0.0254 / 72;
constexpr double SmallestScale = 50'000'000;
constexpr double LargestScale = 100;
// How much more one direction may be stretched than the other.
constexpr double MostStretch = 10;
// A point further off the fit than this many metres, or this share of the points' span, is a
// mistake, not an imprecision.
constexpr double ResidualFloor = 100;
constexpr double ResidualShare = 0.05;
// Control points farther apart than this, in metres, are no one chart.
constexpr double LargestSpan = 5'000'000;
// Positions farther from the centre than this, in degrees, are on no page.
constexpr double FarthestAngle = 90;

bool fail(QString* error, const QString& message) {
    if (error) {
        *error = message;
    }
    return false;
}

// The plane with y turned down, as page points run.
QPointF flipped(const QPointF& p) {
    return {p.x(), -p.y()};
}

GeoPosition centreOf(const std::vector<ControlPoint>& points) {
    double latitude = 0;
    double longitude = 0;
    const double first = points.front().position.longitude;
    for (const ControlPoint& point : points) {
        latitude += point.position.latitude;
        longitude += first + LocalProjection::wrapped(point.position.longitude - first);
    }
    const double n = double(points.size());
    return {latitude / n, LocalProjection::wrapped(longitude / n)};
}

// The least-squares affine map from the flipped plane to the page, or nothing when the points lie
// on one line.
std::optional<Affine> affineFit(const std::vector<QPointF>& from, const std::vector<QPointF>& to) {
    QPointF meanFrom;
    QPointF meanTo;
    for (size_t i = 0; i < from.size(); ++i) {
        meanFrom += from[i];
        meanTo += to[i];
    }
    meanFrom /= double(from.size());
    meanTo /= double(to.size());
    double sxx = 0, sxy = 0, syy = 0, sxu = 0, syu = 0, sxv = 0, syv = 0;
    for (size_t i = 0; i < from.size(); ++i) {
        const QPointF p = from[i] - meanFrom;
        const QPointF q = to[i] - meanTo;
        sxx += p.x() * p.x();
        sxy += p.x() * p.y();
        syy += p.y() * p.y();
        sxu += p.x() * q.x();
        syu += p.y() * q.x();
        sxv += p.x() * q.y();
        syv += p.y() * q.y();
    }
    const double det = sxx * syy - sxy * sxy;
    // det over its largest value for the same total spread is the product of the two spreads'
    // shares, about the smaller share when it is small.
    const double trace = sxx + syy;
    if (trace <= 0 || 4 * det / (trace * trace) < LeastSpread * LeastSpread * 4) {
        return std::nullopt;
    }
    Affine m;
    m.a = (syy * sxu - sxy * syu) / det;
    m.c = (sxx * syu - sxy * sxu) / det;
    m.b = (syy * sxv - sxy * syv) / det;
    m.d = (sxx * syv - sxy * sxv) / det;
    m.e = meanTo.x() - m.a * meanFrom.x() - m.c * meanFrom.y();
    m.f = meanTo.y() - m.b * meanFrom.x() - m.d * meanFrom.y();
    return m;
}

// The similarity through two points.
Affine similarityFit(const std::vector<QPointF>& from, const std::vector<QPointF>& to) {
    const QPointF dz = from[1] - from[0];
    const QPointF dw = to[1] - to[0];
    const double norm = dz.x() * dz.x() + dz.y() * dz.y();
    // s = dw / dz as complex numbers.
    const double sr = (dw.x() * dz.x() + dw.y() * dz.y()) / norm;
    const double si = (dw.y() * dz.x() - dw.x() * dz.y()) / norm;
    Affine m{sr, si, -si, sr, 0, 0};
    const QPointF mapped = m.map(from[0]);
    m.e = to[0].x() - mapped.x();
    m.f = to[0].y() - mapped.y();
    return m;
}

// The points seen so far, in cells of a grid whose side is the distance below which two points
// are one. A point is looked for in its own cell and the eight around it, which hold a few points
// at most while no two are one: finding the points at one place among n costs about n steps, not n
// squared.
class NearPoints {
public:
    explicit NearPoints(double distance) : m_distance(distance) {}

    // The earliest point added so far closer than the distance to p, if any; then p is added.
    std::optional<size_t> earliestNearThenAdd(const QPointF& p) {
        const Cell cell{std::floor(p.x() / m_distance), std::floor(p.y() / m_distance)};
        std::optional<size_t> earliest;
        for (double dx = -1; dx <= 1; ++dx) {
            for (double dy = -1; dy <= 1; ++dy) {
                const auto found = m_cells.find({cell.first + dx, cell.second + dy});
                if (found == m_cells.end()) {
                    continue;
                }
                for (const size_t index : found->second) {
                    const QPointF off = m_points[index] - p;
                    if (std::hypot(off.x(), off.y()) < m_distance && (!earliest || index < *earliest)) {
                        earliest = index;
                    }
                }
            }
        }
        m_cells[cell].push_back(m_points.size());
        m_points.push_back(p);
        return earliest;
    }

private:
    using Cell = std::pair<double, double>;
    double m_distance;
    std::vector<QPointF> m_points;
    std::map<Cell, std::vector<size_t>> m_cells;
};

// Singular values of the linear part, larger first.
std::pair<double, double> stretches(const Affine& m) {
    const double p = (m.a + m.d) / 2, q = (m.a - m.d) / 2, r = (m.b + m.c) / 2, s = (m.b - m.c) / 2;
    const double h1 = std::hypot(p, s), h2 = std::hypot(q, r);
    return {h1 + h2, std::abs(h1 - h2)};
}

} // namespace

Affine Affine::inverted() const {
    const double det = determinant();
    Affine m{d / det, -b / det, -c / det, a / det, 0, 0};
    m.e = -(m.a * e + m.c * f);
    m.f = -(m.b * e + m.d * f);
    return m;
}

GeoTransform::GeoTransform(LocalProjection projection, Fit fit, Affine toPage)
    : m_projection(projection), m_fit(fit), m_toPage(toPage), m_toPlane(toPage.inverted()) {}

std::optional<GeoTransform> GeoTransform::fit(const std::vector<ControlPoint>& points, LocalProjection::Kind kind,
                                              QString* error) {
    if (points.size() < 2) {
        fail(error, QStringLiteral("a georeference needs two points or more"));
        return std::nullopt;
    }
    for (const ControlPoint& point : points) {
        if (!std::isfinite(point.page.x()) || !std::isfinite(point.page.y()) ||
            !(std::abs(point.position.latitude) <= 90) || !(std::abs(point.position.longitude) <= 180)) {
            fail(error, QStringLiteral("a point is not a number or off the earth"));
            return std::nullopt;
        }
    }
    const LocalProjection projection(kind, centreOf(points));
    if (kind == LocalProjection::Kind::Equirectangular && std::abs(projection.centre().latitude) > 89) {
        fail(error, QStringLiteral("a chart in degrees of latitude and longitude cannot be centred on a pole"));
        return std::nullopt;
    }
    std::vector<QPointF> plane;
    std::vector<QPointF> page;
    NearPoints onGround(SamePlace);
    NearPoints onPage(SamePagePoint);
    for (size_t i = 0; i < points.size(); ++i) {
        if (projection.angleFromCentre(points[i].position) > FarthestAngle / 2) {
            fail(error, QStringLiteral("the points lie too far apart for one chart"));
            return std::nullopt;
        }
        plane.push_back(flipped(projection.toPlane(points[i].position)));
        page.push_back(points[i].page);
        const std::optional<size_t> sameGround = onGround.earliestNearThenAdd(plane[i]);
        const std::optional<size_t> samePage = onPage.earliestNearThenAdd(page[i]);
        if (sameGround || samePage) {
            const size_t j = std::min(sameGround.value_or(i), samePage.value_or(i));
            fail(error, QStringLiteral("points %1 and %2 are at one place %3")
                            .arg(j + 1)
                            .arg(i + 1)
                            .arg(sameGround == j ? QStringLiteral("on the ground") : QStringLiteral("on the page")));
            return std::nullopt;
        }
    }
    // The diagonal of the points' extent on the ground: their largest distance apart, or up to
    // 1.4 times it.
    const auto [left, right] = std::minmax_element(plane.begin(), plane.end(),
                                                   [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    const auto [top, bottom] = std::minmax_element(plane.begin(), plane.end(),
                                                   [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    const double span = std::hypot(right->x() - left->x(), bottom->y() - top->y());
    if (span > LargestSpan) {
        fail(error, QStringLiteral("the points lie too far apart for one chart"));
        return std::nullopt;
    }

    Affine toPage;
    const Fit fitKind = points.size() == 2 ? Fit::Similarity : Fit::Affine;
    if (fitKind == Fit::Similarity) {
        toPage = similarityFit(plane, page);
    } else if (const std::optional<Affine> affine = affineFit(plane, page)) {
        toPage = *affine;
    } else {
        fail(error, QStringLiteral("the points lie on one line: spread them over the chart"));
        return std::nullopt;
    }
    const auto [larger, smaller] = stretches(toPage);
    if (!(toPage.determinant() > 0) || !(smaller > 0)) {
        fail(error, toPage.determinant() < 0
                        ? QStringLiteral("the points give a mirror image of the map: are a latitude and a longitude "
                                         "swapped?")
                        : QStringLiteral("the points give no map"));
        return std::nullopt;
    }
    if (larger / smaller > MostStretch) {
        fail(error, QStringLiteral("the fit stretches the map %1 times more one way than the other")
                        .arg(larger / smaller, 0, 'f', 0));
        return std::nullopt;
    }
    const double scale = 1 / std::sqrt(larger * smaller) / MetresPerPointAtOneToOne;
    if (scale < LargestScale || scale > SmallestScale) {
        fail(error, QStringLiteral("the fit gives a scale of 1:%1, which no chart has").arg(scale, 0, 'f', 0));
        return std::nullopt;
    }

    GeoTransform transform(projection, fitKind, toPage);
    for (size_t i = 0; i < points.size(); ++i) {
        const QPointF off = transform.m_toPlane.map(page[i]) - plane[i];
        transform.m_residuals.push_back(std::hypot(off.x(), off.y()));
    }
    const double limit = std::max(ResidualFloor, ResidualShare * span);
    const auto worst = std::max_element(transform.m_residuals.begin(), transform.m_residuals.end());
    if (*worst > limit) {
        fail(error, QStringLiteral("point %1 is %2 m off the fit of the others: check its position")
                        .arg(worst - transform.m_residuals.begin() + 1)
                        .arg(*worst, 0, 'f', 0));
        return std::nullopt;
    }
    return transform;
}

std::optional<QPointF> GeoTransform::toPage(const GeoPosition& position) const {
    if (!(m_projection.angleFromCentre(position) <= FarthestAngle)) {
        return std::nullopt;
    }
    return m_toPage.map(flipped(m_projection.toPlane(position)));
}

GeoPosition GeoTransform::toPosition(const QPointF& page) const {
    return m_projection.toPosition(flipped(m_toPlane.map(page)));
}

double GeoTransform::largestResidual() const {
    return m_residuals.empty() ? 0 : *std::max_element(m_residuals.begin(), m_residuals.end());
}

double GeoTransform::metresPerPoint() const {
    const auto [larger, smaller] = stretches(m_toPage);
    return 1 / std::sqrt(larger * smaller);
}

std::optional<double> GeoTransform::pageAngle(const GeoPosition& position, double bearing) const {
    // A step of a few metres along the bearing, small enough for a flat earth around the position.
    constexpr double StepDegrees = 1e-4;
    const double radians = bearing * std::numbers::pi / 180;
    const double across = std::cos(position.latitude * std::numbers::pi / 180);
    const GeoPosition ahead{position.latitude + StepDegrees * std::cos(radians),
                            position.longitude + StepDegrees * std::sin(radians) / std::max(across, 1e-9)};
    const std::optional<QPointF> from = toPage(position);
    const std::optional<QPointF> to = toPage(ahead);
    if (!from || !to) {
        return std::nullopt;
    }
    const QPointF step = *to - *from;
    const double angle = std::atan2(step.x(), -step.y()) * 180 / std::numbers::pi;
    return angle < 0 ? angle + 360 : angle;
}
