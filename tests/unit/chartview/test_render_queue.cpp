/*
 * Drives RenderQueue through scripted timelines on a fake clock and checks each step next()
 * returns. The timelines expect sharp tiles at once. Measuring and previews wait until 300 ms
 * after the latest want or sharp tile rendered, and measuring comes before previews. A new open
 * drops what was wanted. Each timeline replays its events in order against a fresh queue.
 */
#include "charts/view/RenderQueue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Kind = RenderQueue::Step::Kind;
using std::chrono::milliseconds;

// The last member marks previews: false here, true in preview().
TileJob sharp(int page, QRect rect) {
    return {{page, 0, false, scaleKey(0.5), rect}, false};
}

TileJob preview(int page) {
    return {{page, 0, false, scaleKey(0.48), QRect(0, 0, 288, 384)}, true};
}

// One thing that happens to the queue at a time in milliseconds, or what it is asked to do then.
struct Event {
    // Open, MeasureLater, Want and Rendered feed the queue; Next asks it for a step and checks
    // that step.
    enum What { Open, MeasureLater, Want, Rendered, Next };
    int at;
    What what;
    QList<TileJob> jobs;
    // For Next: what it says.
    Kind kind = Kind::Sleep;
    // Milliseconds on the same scale as the event times; it is checked only for WaitUntil.
    int until = 0;
};

struct Timeline {
    std::string name;
    std::vector<Event> events;
};

TEST(RenderQueue, SharpTilesAtOncePreviewsAndMeasuringAfterARest) {
    const TileJob s1 = sharp(0, QRect(0, 0, 300, 320));
    const TileJob s2 = sharp(1, QRect(0, 0, 300, 192));
    const TileJob p0 = preview(0);
    const TileJob p1 = preview(1);
    // First timeline: the last sharp tile is rendered at 200, so the rest ends at 200 + 300 = 500.
    // At 499 the step is still WaitUntil 500; at 500 measuring comes first, then p0 at 510.
    const std::vector<Timeline> timelines{
        {"after an open: the sharp tiles, then the pages measured, then previews",
         {{0, Event::Open, {}},
          {0, Event::MeasureLater, {}},
          {10, Event::Want, {s1, s2, p0}},
          {20, Event::Next, {s1}, Kind::Render},
          {120, Event::Rendered, {s1}},
          {120, Event::Next, {s2}, Kind::Render},
          {200, Event::Rendered, {s2}},
          {200, Event::Next, {}, Kind::WaitUntil, 500},
          {499, Event::Next, {}, Kind::WaitUntil, 500},
          {500, Event::Next, {}, Kind::Measure},
          {510, Event::Next, {p0}, Kind::Render},
          {900, Event::Rendered, {p0}},
          {900, Event::Next, {}, Kind::Sleep}}},
        {"a zoom while a preview waits: its sharp tile at once, and the rest starts again",
         {{0, Event::Open, {}},
          {0, Event::Want, {p0}},
          {100, Event::Next, {}, Kind::WaitUntil, 300},
          {150, Event::Want, {s1, p0}},
          {150, Event::Next, {s1}, Kind::Render},
          {250, Event::Rendered, {s1}},
          {250, Event::Next, {}, Kind::WaitUntil, 550},
          {550, Event::Next, {p0}, Kind::Render}}},
        {"a drag that keeps changing what is wanted keeps the previews waiting",
         {{0, Event::Open, {}},
          {0, Event::Want, {p0}},
          {200, Event::Want, {p0, p1}},
          {400, Event::Want, {p1}},
          {450, Event::Next, {}, Kind::WaitUntil, 700},
          {700, Event::Next, {p1}, Kind::Render}}},
        {"a preview rendered does not start the rest again",
         {{0, Event::Open, {}},
          {0, Event::Want, {p0, p1}},
          {300, Event::Next, {p0}, Kind::Render},
          {900, Event::Rendered, {p0}},
          {900, Event::Next, {p1}, Kind::Render}}},
        {"a new document drops what was wanted of the last",
         {{0, Event::Open, {}},
          {0, Event::Want, {s1, p0}},
          {10, Event::Open, {}},
          {20, Event::Next, {}, Kind::Sleep},
          {2000, Event::Next, {}, Kind::Sleep}}},
    };
    for (const Timeline& timeline : timelines) {
        SCOPED_TRACE(timeline.name);
        std::chrono::steady_clock::time_point now{};
        // Times are offsets from the clock's zero, so at(500) compares directly with step.until.
        const auto at = [](int ms) { return std::chrono::steady_clock::time_point{} + milliseconds(ms); };
        // The lambda captures now by reference, so setting now before each event moves the queue's
        // clock.
        RenderQueue queue([&now] { return now; });
        for (const Event& event : timeline.events) {
            now = at(event.at);
            switch (event.what) {
            case Event::Open:
                queue.opened();
                break;
            case Event::MeasureLater:
                queue.measureLater();
                break;
            case Event::Want:
                queue.want(event.jobs);
                break;
            case Event::Rendered:
                // Only the event's first job is reported as rendered.
                queue.rendered(event.jobs.first());
                break;
            case Event::Next: {
                SCOPED_TRACE(event.at);
                const RenderQueue::Step step = queue.next();
                EXPECT_EQ(step.kind, event.kind);
                if (event.kind == Kind::Render) {
                    // The job is compared only for Render steps and until only for WaitUntil
                    // steps.
                    EXPECT_EQ(step.job, event.jobs.first());
                }
                if (event.kind == Kind::WaitUntil) {
                    EXPECT_EQ(step.until, at(event.until));
                }
                break;
            }
            }
        }
    }
}

} // namespace
