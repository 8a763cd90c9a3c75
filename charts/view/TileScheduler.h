#pragma once

#include "charts/view/PageLayout.h"
#include "charts/view/TileCache.h"

#include <QList>
#include <QRect>
#include <QSet>

#include <chrono>
#include <functional>

// A tile wanted from the renderer; a preview is a whole page at a low scale.
struct TileJob {
    TileKey key;
    bool preview = false;

    friend bool operator==(const TileJob&, const TileJob&) = default;
};

// What the view shows in one frame: the part of the content in sight (logical pixels), the
// screen's device pixel ratio and whether night colours are on.
struct Sight {
    QRect content;
    qreal ratio = 1.0;
    bool night = false;
};

// Decides what the renderer does and when. The view asks tilesWanted() after each change of what
// is in sight: for each visible page the one tile missing at the current scale, the page nearest the
// middle first, then the previews missing. The renderer's thread asks next() what to do: sharp tiles
// at once, in that order; measuring a new document's pages, then previews, only once the view has
// rested (a debounce) for RestDelay after the opening, the last change to what is wanted and the last sharp tile
// rendered, so that neither holds up the first page, nor a zoom or scroll just after a chart opens
// (a render cannot be stopped once begun, and a preview walks a whole page). Not thread-safe: the
// renderer guards it with its lock.
class TileScheduler {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds RestDelay{300};
    // A preview's longer side, in device pixels: a placeholder seen scaled for a moment, at two
    // bytes a pixel under the size from which the C library maps each picture apart.
    static constexpr qreal PreviewSide = 384;
    // Tiles start and end on a grid of this many device pixels.
    static constexpr int TileStep = 64;

    // What the renderer's thread is to do next.
    struct Step {
        enum class Kind { Sleep, WaitUntil, Render, Measure };
        Kind kind = Kind::Sleep;
        // The tile to render (Render).
        TileJob job;
        // When to ask again (WaitUntil).
        std::chrono::steady_clock::time_point until;
    };

    explicit TileScheduler(Clock clock = &std::chrono::steady_clock::now);

    // The tiles of `layout` missing for `sight`, in the order to render them; pages in
    // `failedPages` want none. The tiles in sight are kept in `cache` for this frame.
    static QList<TileJob> tilesWanted(const PageLayout& layout, const Sight& sight, const QSet<int>& failedPages,
                                      TileCache& cache);

    // A new document: nothing is wanted of it yet.
    void opened();
    // The document's pages are to be measured, once the view has rested.
    void measureLater() { m_toMeasure = true; }
    // Replaces the tiles still wanted.
    void want(const QList<TileJob>& jobs);
    // A tile came from the renderer.
    void rendered(const TileJob& job);
    // What to do now; a Render or Measure step is taken off what is wanted.
    Step next();

private:
    Clock m_clock;
    QList<TileJob> m_jobs;
    bool m_toMeasure = false;
    // The opening, the last change to what is wanted, or the last sharp tile rendered.
    std::chrono::steady_clock::time_point m_busyAt;
};
