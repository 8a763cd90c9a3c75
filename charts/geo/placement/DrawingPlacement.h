#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/placement/PageDrawing.h"
#include "charts/geo/placement/PlacementResult.h"

#include <QStringList>

#include <vector>

// Placing a page that carries no georeference by its own drawing: the airport's runways found in
// the rendered page, else the graticule printed in its text. Plain data in, plain data out: safe
// on any thread. Unplaced, the summary tells what each way found ("runways: 1 of 4 found;
// graticule: 0 latitudes and 0 longitudes printed").
namespace DrawingPlacement {

// Which pieces of a page's text the placement reads (one flag per piece): graticule labels, the
// hemisphere letters printed apart from them, and the runway numbers of an airport of one runway.
std::vector<bool> wantedText(const QStringList& pieces, const AirportRunways& airport);

PlacementResult place(const PagePicture& picture, const PageTexts& texts, const AirportRunways& airport);

} // namespace DrawingPlacement
