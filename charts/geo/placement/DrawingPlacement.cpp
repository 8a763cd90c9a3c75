#include "charts/geo/placement/DrawingPlacement.h"

#include "charts/geo/placement/GraticuleFit.h"
#include "charts/geo/placement/GraticuleLabel.h"
#include "charts/geo/placement/RunwayFinder.h"
#include "charts/geo/placement/RunwayMatcher.h"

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
    if (runways.placed()) {
        runways.source = PlacementResult::Source::Runways;
        return runways;
    }
    const QSizeF page(picture.width / picture.scale, picture.height / picture.scale);
    PlacementResult graticule = GraticuleFit::fit(texts, airport, page);
    if (graticule.placed()) {
        graticule.source = PlacementResult::Source::Graticule;
        return graticule;
    }
    graticule.summary = runways.summary + QStringLiteral("; ") + graticule.summary;
    return graticule;
}

} // namespace DrawingPlacement
