#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/placement/PageDrawing.h"
#include "charts/geo/placement/PlacementResult.h"
#include "charts/geo/placement/RunwayFinder.h"

#include <vector>

namespace RunwayMatcher {

// Which of a page's strips are the airport's runways, and the fit of page to ground through their
// ends. A page is placed only when it is sure: two runways or more matched, every matched end
// within max(30 m, 1 % of the airport's span) of the best fit without stretch or skew (charts are
// conformal), each runway drawn in the direction and at the length the data give; a runway that
// keeps an end off is left out while more than two remain. An airport of one runway needs its
// numbers printed at the ends of the strip (texts), as a second cue. The transform is
// GeoTransform's (stereographic) fit of the matched ends' positions where that best fit puts them.
PlacementResult match(const std::vector<DrawnStrip>& strips, const AirportRunways& airport, const PageTexts& texts);

// Whether a piece of a page's text names a runway end: "09", "9", "RWY 27R", "Rwy 9".
bool namesRunway(const QString& text, const QString& ident);

} // namespace RunwayMatcher
