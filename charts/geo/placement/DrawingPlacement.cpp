#include "charts/geo/placement/DrawingPlacement.h"

#include "charts/geo/placement/RunwayFinder.h"
#include "charts/geo/placement/RunwayMatcher.h"

namespace DrawingPlacement {

PlacementResult place(const PagePicture& picture, const PageTexts& texts, const AirportRunways& airport) {
    return RunwayMatcher::match(RunwayFinder::find(picture), airport, texts);
}

} // namespace DrawingPlacement
