#include "charts/geo/placement/GraticuleFit.h"

#include "charts/geo/LocalProjection.h"
#include "charts/geo/placement/GraticuleLabel.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <QRectF>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

// A hemisphere letter printed apart belongs to a label within this many of its heights.
constexpr double LetterReach = 1.5;
constexpr size_t FewestLabels = 5;
// Labels read twice closer than this (page points) are one.
constexpr double SamePlace = 1;
// Ground metres per page point: 1:1,000 to 1:2,000,000.
constexpr double LeastMetresPerPoint = 0.35;
constexpr double MostMetresPerPoint = 700;
constexpr double ResidualFloor = 30;
constexpr double ResidualShare = 0.01;
// Labels of one kind within this many points of one line are printed along one edge.
constexpr double OneEdge = 10;
// The weight of the assumption that lines cross the edge of their labels at right angles.
constexpr double Firmly = 1000;

struct Placed {
    GraticuleLabel label;
    QString text;
    QPointF page;
};

// The label a piece of text is; a hemisphere letter printed apart next to it is taken in.
std::optional<Placed> labelAt(const PageTexts& texts, const PageText& text) {
    std::optional<GraticuleLabel> label = GraticuleLabel::parse(text.text);
    if (!label || label->axis != GraticuleLabel::Axis::Unknown) {
        return label ? std::optional(Placed{*label, text.text, text.box.center()}) : std::nullopt;
    }
    const double reach = LetterReach * std::min(text.box.width(), text.box.height());
    const QRectF near = text.box.adjusted(-reach, -reach, reach, reach);
    for (const PageText& other : texts) {
        if (other.text.size() == 1 && near.intersects(other.box)) {
            if (const std::optional<GraticuleLabel> whole = label->withHemisphere(other.text.at(0))) {
                return Placed{*whole, text.text + u' ' + other.text, text.box.center()};
            }
        }
    }
    return std::nullopt;
}

std::vector<Placed> labelsOf(const PageTexts& texts) {
    std::vector<Placed> labels;
    for (size_t i = 0; i < texts.size(); ++i) {
        const std::optional<Placed> placed = labelAt(texts, texts[i]);
        // A label is read again from the words of its line.
        const bool again =
            placed && std::any_of(labels.begin(), labels.end(), [&placed](const Placed& known) {
                const QPointF off = known.page - placed->page;
                return known.label.degrees == placed->label.degrees && std::hypot(off.x(), off.y()) < SamePlace;
            });
        if (placed && !again) {
            labels.push_back(*placed);
        }
    }
    return labels;
}

// The direction of the edge along which all labels of one kind are printed, when they lie on one
// line; nothing when they are spread over the page (on two edges or a grid).
std::optional<QPointF> edgeDirection(const std::vector<Placed>& labels, GraticuleLabel::Axis axis) {
    std::vector<cv::Point2d> points;
    for (const Placed& placed : labels) {
        if (placed.label.axis == axis) {
            points.emplace_back(placed.page.x(), placed.page.y());
        }
    }
    cv::Vec4d line;
    cv::fitLine(points, line, cv::DIST_L2, 0, 0.01, 0.01);
    const QPointF direction(line[0], line[1]);
    for (const cv::Point2d& point : points) {
        const QPointF off(point.x - line[2], point.y - line[3]);
        if (std::abs(off.x() * direction.y() - off.y() * direction.x()) > OneEdge) {
            return std::nullopt;
        }
    }
    return direction;
}

PlacementResult refused(QString summary) {
    PlacementResult result;
    result.summary = QStringLiteral("graticule: ") + summary;
    return result;
}

} // namespace

namespace GraticuleFit {

PlacementResult fit(const PageTexts& texts, const AirportRunways& airport, const QSizeF& pageSize) {
    const std::vector<Placed> labels = labelsOf(texts);
    std::set<double> latitudes;
    std::set<double> longitudes;
    for (const Placed& placed : labels) {
        (placed.label.axis == GraticuleLabel::Axis::Latitude ? latitudes : longitudes).insert(placed.label.degrees);
    }
    if (labels.size() < FewestLabels || latitudes.size() < 2 || longitudes.size() < 2) {
        return refused(
            QStringLiteral("%1 latitudes and %2 longitudes printed").arg(latitudes.size()).arg(longitudes.size()));
    }
    // Ground metres east and north of the first label's place, degrees taken as linear there.
    const GeoPosition origin{*latitudes.begin(), *longitudes.begin()};
    const LocalProjection plane(LocalProjection::Kind::Equirectangular, origin);
    const auto metres = [&](const Placed& placed) {
        const bool latitude = placed.label.axis == GraticuleLabel::Axis::Latitude;
        const QPointF p = plane.toPlane(
            {latitude ? placed.label.degrees : origin.latitude, latitude ? origin.longitude : placed.label.degrees});
        return latitude ? p.y() : p.x();
    };
    // East = p x + q y + r and north = q x - p y + s: a map without stretch or skew of the page (y
    // down) to the ground, each label one equation of it.
    std::vector<std::array<double, 4>> rows;
    std::vector<double> values;
    for (const Placed& placed : labels) {
        const QPointF p = placed.page;
        const bool latitude = placed.label.axis == GraticuleLabel::Axis::Latitude;
        rows.push_back(latitude ? std::array<double, 4>{-p.y(), p.x(), 0, 1}
                                : std::array<double, 4>{p.x(), p.y(), 1, 0});
        values.push_back(metres(placed));
    }
    // Labels of one kind printed along one edge alone do not tell which way their lines cross the
    // page: they are taken to cross the edge at right angles, their ground direction along it.
    for (const GraticuleLabel::Axis axis : {GraticuleLabel::Axis::Latitude, GraticuleLabel::Axis::Longitude}) {
        if (const std::optional<QPointF> along = edgeDirection(labels, axis)) {
            // The gradient of north (q, -p) or of east (p, q) along the edge.
            rows.push_back(axis == GraticuleLabel::Axis::Latitude
                               ? std::array<double, 4>{along->x() * Firmly, along->y() * Firmly, 0, 0}
                               : std::array<double, 4>{along->y() * Firmly, -along->x() * Firmly, 0, 0});
            values.push_back(0);
        }
    }
    cv::Mat a(int(rows.size()), 4, CV_64F);
    cv::Mat b(int(rows.size()), 1, CV_64F);
    for (size_t i = 0; i < rows.size(); ++i) {
        for (int j = 0; j < 4; ++j) {
            a.at<double>(int(i), j) = rows[i][size_t(j)];
        }
        b.at<double>(int(i)) = values[i];
    }
    cv::Mat solution;
    if (!cv::solve(a, b, solution, cv::DECOMP_SVD)) {
        return refused(QStringLiteral("the labels give no map"));
    }
    const double p = solution.at<double>(0), q = solution.at<double>(1), r = solution.at<double>(2),
                 s = solution.at<double>(3);
    const double metresPerPoint = std::hypot(p, q);
    if (!(metresPerPoint >= LeastMetresPerPoint && metresPerPoint <= MostMetresPerPoint)) {
        return refused(QStringLiteral("the labels give a scale no chart has"));
    }
    const auto toGround = [&](const QPointF& page) {
        return plane.toPosition({p * page.x() + q * page.y() + r, q * page.x() - p * page.y() + s});
    };

    QRectF extent(labels.front().page, QSizeF());
    for (const Placed& placed : labels) {
        extent |= QRectF(placed.page, QSizeF(1e-9, 1e-9));
    }
    const double limit =
        std::max(ResidualFloor, ResidualShare * metresPerPoint * std::hypot(extent.width(), extent.height()));
    PlacementResult result;
    for (size_t i = 0; i < labels.size(); ++i) {
        double fitted = 0;
        for (int j = 0; j < 4; ++j) {
            fitted += a.at<double>(int(i), j) * solution.at<double>(j);
        }
        const double residual = std::abs(fitted - b.at<double>(int(i)));
        const GeoPosition at = toGround(labels[i].page);
        const bool latitude = labels[i].label.axis == GraticuleLabel::Axis::Latitude;
        result.points.push_back(
            {labels[i].text,
             labels[i].page,
             {latitude ? labels[i].label.degrees : at.latitude, latitude ? at.longitude : labels[i].label.degrees},
             residual});
    }
    const auto worst =
        std::max_element(result.points.begin(), result.points.end(),
                         [](const MatchedPoint& x, const MatchedPoint& y) { return x.residual < y.residual; });
    if (worst->residual > limit) {
        return refused(QStringLiteral("%1 labels, but \"%2\" lies %3 m off the fit of the others")
                           .arg(labels.size())
                           .arg(worst->name)
                           .arg(worst->residual, 0, 'f', 0));
    }
    // The map through the corners of the page, as GeoTransform fits it.
    const std::vector<QPointF> corners = {
        {0, 0}, {pageSize.width(), 0}, {pageSize.width(), pageSize.height()}, {0, pageSize.height()}};
    std::vector<ControlPoint> controls;
    for (const QPointF& corner : corners) {
        controls.push_back({corner, toGround(corner)});
    }
    QString error;
    std::optional<GeoTransform> transform = GeoTransform::fit(controls, LocalProjection::Kind::Equirectangular, &error);
    if (!transform) {
        return refused(QStringLiteral("the labels give no map: ") + error);
    }
    const std::optional<QPointF> airportAt = transform->toPage(airport.reference);
    if (!airportAt || !QRectF(QPointF(), pageSize).contains(*airportAt)) {
        return refused(QStringLiteral("%1 labels, but the airport lies off the page").arg(labels.size()));
    }
    result.transform = std::move(transform);
    result.controls = controls;
    result.kind = LocalProjection::Kind::Equirectangular;
    result.summary = QStringLiteral("graticule: %1 labels, %2 latitudes and %3 longitudes")
                         .arg(labels.size())
                         .arg(latitudes.size())
                         .arg(longitudes.size());
    return result;
}

} // namespace GraticuleFit
