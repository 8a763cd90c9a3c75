#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/placement/PageDrawing.h"
#include "charts/geo/placement/PlacementResult.h"

namespace GraticuleFit {

// The page placed by the latitudes and longitudes printed along its frame or grid: each label
// (GraticuleLabel; a hemisphere letter printed apart beside it is taken in) gives the latitude or
// the longitude of the line it stands on, at its centre. The best map without stretch or skew
// (charts are conformal) through at least two latitudes and two longitudes, five labels or more,
// is used only when every label lies within max(30 m, 1 % of the labels' span) of it, at a scale an
// aerodrome or area chart has, and with the airport's reference point on the page (pageSize, page
// points as shown); the transform is GeoTransform's (equirectangular) fit through its corners.
PlacementResult fit(const PageTexts& texts, const AirportRunways& airport, const QSizeF& pageSize);

} // namespace GraticuleFit
