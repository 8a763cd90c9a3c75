#include "charts/geo/placement/DrawingPlacement.h"

#include "charts/geo/placement/GraticuleFit.h"
#include "charts/geo/placement/GraticuleLabel.h"
#include "charts/geo/placement/RunwayFinder.h"
#include "charts/geo/placement/RunwayMatcher.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Where the runways and the graticule both place a page, they agree within max(this many metres,
// this share of the airport's span) at every matched runway end (the graticule's labels stand
// beside their lines, not on them).
constexpr double DisagreementFloor = 90;
constexpr double DisagreementShare = 0.03;

// Metres between where the two placements put the runway ends matched by the first; 0 when the
// second does not place the page.
double farthestApart(const PlacementResult& runways, const PlacementResult& graticule) {
    double farthest = 0;
    for (const MatchedPoint& end : runways.points) {
        if (graticule.placed()) {
            const GeoPosition other = graticule.transform->toPosition(end.page);
            const std::optional<QPointF> there = runways.transform->toPage(other);
            if (!there) {
                return std::numeric_limits<double>::infinity();
            }
            const QPointF off = *there - end.page;
            farthest = std::max(farthest, std::hypot(off.x(), off.y()) * runways.transform->metresPerPoint());
        }
    }
    return farthest;
}

} // namespace

namespace DrawingPlacement {

std::vector<bool> wantedText(const QStringList& pieces, const AirportRunways& airport) {
    std::vector<bool> wanted(size_t(pieces.size()), false);
    bool letters = false;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const std::optional<GraticuleLabel> label = GraticuleLabel::parse(pieces[i]);
        letters = letters || (label && label->axis == GraticuleLabel::Axis::Unknown);
        bool number = false;
        for (const AirportRunways::Runway& runway :
             airport.runways.size() == 1 ? airport.runways : std::vector<AirportRunways::Runway>{}) {
            number = number || RunwayMatcher::namesRunway(pieces[i], runway.ends[0].ident) ||
                     RunwayMatcher::namesRunway(pieces[i], runway.ends[1].ident);
        }
        wanted[size_t(i)] = label || number;
    }
    for (qsizetype i = 0; letters && i < pieces.size(); ++i) {
        const QString piece = pieces[i].trimmed().toUpper();
        wanted[size_t(i)] = wanted[size_t(i)] || (piece.size() == 1 && QStringLiteral("NSEW").contains(piece));
    }
    return wanted;
}

PlacementResult place(const PagePicture& picture, const PageTexts& texts, const AirportRunways& airport) {
    PlacementResult runways = RunwayMatcher::match(RunwayFinder::find(picture), airport, texts);
    const QSizeF page(picture.width / picture.scale, picture.height / picture.scale);
    PlacementResult graticule = GraticuleFit::fit(texts, airport, page);
    if (runways.placed()) {
        // Two placements that disagree leave the page unplaced: one of them is wrong.
        const double apart = farthestApart(runways, graticule);
        if (apart > std::max(DisagreementFloor, DisagreementShare * airport.span())) {
            PlacementResult refused;
            refused.summary = runways.summary + QStringLiteral("; ") + graticule.summary +
                              QStringLiteral(", but the two lie %1 m apart").arg(apart, 0, 'f', 0);
            return refused;
        }
        runways.source = PlacementResult::Source::Runways;
        return runways;
    }
    if (graticule.placed()) {
        graticule.source = PlacementResult::Source::Graticule;
        return graticule;
    }
    graticule.summary = runways.summary + QStringLiteral("; ") + graticule.summary;
    return graticule;
}

} // namespace DrawingPlacement
