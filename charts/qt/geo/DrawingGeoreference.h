#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"
#include "charts/geo/placement/PlacementCache.h"

#include <QString>

#include <vector>

// Charts placed by their own drawing, in the georeference plugin and the data tool: each page
// rendered off the screen with Qt PDF and its text read, then placed by the airport's runways or
// its graticule (DrawingPlacement). Takes the time of rendering the pages: call it off the UI
// thread; reentrant.
namespace DrawingGeoreference {

// Places the pages of a chart (index from 0) now, keeping nothing; pages: the chart's
// georeference as read (each page's frame). A page that cannot be rendered is not placed.
PlacementCache::Pages place(const QString& chartPath, const ChartGeoreference& pages, const std::vector<int>& which,
                            const AirportRunways& airport);

// Where the program keeps what placing charts by their drawing found: the user's cache folder
// (XDG_CACHE_HOME), shared by the program and the data tool.
QString cacheFolder();

// Each page of the chart with no georeference of its own or by hand (the first 30 of them) placed
// by its drawing, the result kept in cacheFolder by the chart's content and the airport's runways,
// so that the next read costs a hash of the file. A page placed so gets one viewport over the whole
// page; every page tells what was found or why it was not tried (PageGeoreference::drawing).
// Nothing without the airport.
void complete(ChartGeoreference& chart, const QString& chartPath, const AirportRunways& airport,
              const QString& cacheFolder);

} // namespace DrawingGeoreference
