#pragma once

#include "charts/geo/placement/AirportRunways.h"
#include "charts/geo/placement/PageDrawing.h"
#include "charts/geo/placement/PlacementResult.h"

// Placing a page that carries no georeference by its own drawing: the airport's runways found in
// the rendered page, else the graticule printed in its text. Plain data in, plain data out: safe
// on any thread.
namespace DrawingPlacement {

PlacementResult place(const PagePicture& picture, const PageTexts& texts, const AirportRunways& airport);

} // namespace DrawingPlacement
