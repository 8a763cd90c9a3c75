#pragma once

#include "charts/view/Camera.h"
#include "charts/view/TileCache.h"

#include <QList>
#include <QSet>

// A tile wanted from the renderer; a preview is a whole page at a low scale.
struct TileJob {
    TileKey key;
    bool preview = false;

    friend bool operator==(const TileJob&, const TileJob&) = default;
};

// What the view asks the renderer for, each time what the camera has in sight changes: for each page
// in sight the one tile missing at the current scale, the page nearest the middle first, then the
// previews missing. Runs on the UI thread.
namespace TileQuery {

// A preview's longer side, in device pixels: a placeholder seen scaled for a moment, at two bytes a
// pixel under the size from which the C library maps each picture apart.
inline constexpr qreal PreviewSide = 384;
// Tiles start and end on a grid of this many device pixels.
inline constexpr int TileStep = 64;

// The tiles missing for what `camera` has in sight at the screen's device pixel `ratio`, in the
// colours of `night`, in the order to render them; pages in `failedPages` want none. The tiles of
// `cache` in sight are marked so, and kept while the sight lasts.
QList<TileJob> wanted(const Camera& camera, qreal ratio, bool night, const QSet<int>& failedPages, TileCache& cache);

} // namespace TileQuery
