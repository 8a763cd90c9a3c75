#pragma once

#include "charts/view/TileQuery.h"

#include <QList>

#include <chrono>
#include <functional>

// What the renderer's thread does and when. The view replaces what is wanted (want()) each time
// what is in sight changes; the thread asks next(): sharp tiles at once, in the order wanted;
// measuring a new document's pages, then previews, only once the view has rested (a debounce) for
// RestDelay after the opening, the last change to what is wanted and the last sharp tile rendered,
// so that neither holds up the first page, nor a zoom or scroll just after a chart opens (a render
// cannot be stopped once begun, and a preview walks a whole page). Not thread-safe: the renderer
// guards it with its lock.
class RenderQueue {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    static constexpr std::chrono::milliseconds RestDelay{300};

    // What the renderer's thread is to do next.
    struct Step {
        enum class Kind { Sleep, WaitUntil, Render, Measure };
        Kind kind = Kind::Sleep;
        // The tile to render (Render).
        TileJob job;
        // When to ask again (WaitUntil).
        std::chrono::steady_clock::time_point until;
    };

    explicit RenderQueue(Clock clock = &std::chrono::steady_clock::now);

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
