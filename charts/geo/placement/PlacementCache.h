#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/placement/PlacementResult.h"

#include <QString>

#include <map>
#include <optional>

// Placements of a chart's pages by their drawing, kept in a folder (the user's cache folder) so
// that a chart is worked out once: a file per chart and airport data, named by a hash of the
// chart's bytes, the airport's runway ends and the placement's version. A kept placement holds its
// control points, and its transform is fitted again when read (a fit of a few points).
namespace PlacementCache {

using Pages = std::map<int, PlacementResult>;

// The key of a chart file and the airport's runways; empty when the chart cannot be read.
QString key(const QString& chartPath, const AirportRunways& airport);

// The pages kept under key (index from 0); nothing when none are kept or the file is damaged.
std::optional<Pages> read(const QString& folder, const QString& key);
// Keeps the pages under key, replacing the file whole; false when it cannot be written.
bool write(const QString& folder, const QString& key, const Pages& pages);

} // namespace PlacementCache
