/*
 * Tests how tiles are chosen and when they are rendered. TileScheduler::tilesWanted takes a
 * PageLayout and a sight with its night flag and must name the missing tiles, nearest page first
 * and previews after. It must also mark what is in sight for the cache's frame. The timeline test
 * drives a TileScheduler through timed calls on a clock it reads from the test, and checks each
 * step that next returns. Sharp tiles render at once, previews and pending measuring wait for a
 * quiet spell, and opening a document drops what was wanted.
 */
#include "charts/view/TileScheduler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Kind = TileScheduler::Step::Kind;
using std::chrono::milliseconds;

// Three pages of 600 x 800 points at half a pixel a point: 300 x 400 pixels each, in a view 312
// pixels wide, at x 6 and y 6, 412 and 818.
PageLayout threePages() {
    PageLayout layout;
    layout.setPages({QSizeF(600, 800), QSizeF(600, 800), QSizeF(600, 800)});
    layout.setPixelsPerPoint(0.5);
    // The layout is given no view height; each call passes the sight rectangle instead.
    layout.setViewWidth(312);
    return layout;
}

TileJob sharp(int page, QRect rect, bool night = false) {
    return {{page, 0, night, scaleKey(0.5), rect}, false};
}

// A page's preview: 384 pixels down its longer side, 0.48 pixels a point.
TileJob preview(int page, bool night = false) {
    return {{page, 0, night, scaleKey(0.48), QRect(0, 0, 288, 384)}, true};
}

QImage picture(QSize size) {
    QImage image(size, QImage::Format_RGB888);
    image.fill(Qt::white);
    return image;
}

struct Situation {
    std::string name;
    // What the cache holds.
    QList<TileJob> cached;
    QRect inSight;
    bool night;
    QSet<int> failed;
    QList<TileJob> expected;
};

TEST(TileScheduler, AsksForWhatIsMissingInSightThePageNearestTheMiddleFirst) {
    const TileKey oldScale{0, 0, false, scaleKey(0.25), QRect(0, 0, 150, 200)};
    const std::vector<Situation> situations{
        {"after an open: the top of page 1, then its preview",
         {},
         QRect(0, 0, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)}},
        {"across two pages: the second, nearer the middle, first",
         {},
         QRect(0, 300, 312, 300),
         false,
         {},
         {sharp(1, QRect(0, 0, 300, 192)), sharp(0, QRect(0, 256, 300, 144)), preview(0), preview(1)}},
        {"after a zoom: a tile at the old scale does not count",
         {{oldScale, false}, preview(0)},
         QRect(0, 0, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 0, 300, 320))}},
        {"after a drag down: only the rows newly in sight",
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)},
         QRect(0, 40, 312, 300),
         false,
         {},
         {sharp(0, QRect(0, 320, 300, 64))}},
        {"at rest: nothing", {sharp(0, QRect(0, 0, 300, 320)), preview(0)}, QRect(0, 0, 312, 300), false, {}, {}},
        {"night colours: the day's tiles do not count",
         {sharp(0, QRect(0, 0, 300, 320)), preview(0)},
         QRect(0, 0, 312, 300),
         true,
         {},
         {sharp(0, QRect(0, 0, 300, 320), true), preview(0, true)}},
        {"a page that cannot be rendered: nothing of it",
         {},
         QRect(0, 300, 312, 300),
         false,
         {0},
         {sharp(1, QRect(0, 0, 300, 192)), preview(1)}},
    };
    // Built once, since only the sight changes between situations.
    const PageLayout layout = threePages();
    for (const Situation& situation : situations) {
        SCOPED_TRACE(situation.name);
        TileCache cache(100'000'000);
        for (const TileJob& job : situation.cached) {
            cache.insert(job.key, picture(job.key.rect.size()), job.preview);
        }
        const QList<TileJob> wanted =
            TileScheduler::tilesWanted(layout, {situation.inSight, 1.0, situation.night}, situation.failed, cache);
        EXPECT_EQ(wanted, situation.expected);
    }
}

TEST(TileScheduler, TilesInSightAreKeptForTheFrame) {
    // A one-byte budget, so any insert overruns it and only marking keeps a tile.
    TileCache cache(1);
    const TileJob seen = sharp(0, QRect(0, 0, 300, 320));
    cache.insert(seen.key, picture(seen.key.rect.size()), false);
    cache.insert(preview(0).key, picture(QSize(288, 384)), true);
    cache.beginFrame();
    TileScheduler::tilesWanted(threePages(), {QRect(0, 0, 312, 300), 1.0, false}, {}, cache);
    // Over its budget, the cache still keeps what this frame shows.
    cache.insert(preview(2).key, picture(QSize(288, 384)), true);
    EXPECT_TRUE(cache.contains(seen.key));
    EXPECT_TRUE(cache.contains(preview(0).key));
}

// One thing that happens to the scheduler at a time in milliseconds, or what it is asked to do then.
struct Event {
    // Open, MeasureLater, Want and Rendered call the scheduler; Next asks it for a step and checks
    // kind, the first job and until.
    enum What { Open, MeasureLater, Want, Rendered, Next };
    int at;
    What what;
    // Want passes all of these; Rendered and a Render step use only the first.
    QList<TileJob> jobs;
    // For Next: what it says.
    Kind kind = Kind::Sleep;
    // Milliseconds on the same clock as at, read only when kind is WaitUntil.
    int until = 0;
};

struct Timeline {
    std::string name;
    std::vector<Event> events;
};

TEST(TileScheduler, SharpTilesAtOncePreviewsAndMeasuringAfterARest) {
    const TileJob s1 = sharp(0, QRect(0, 0, 300, 320));
    const TileJob s2 = sharp(1, QRect(0, 0, 300, 192));
    // In the first timeline both sharp tiles render at once. The wait then runs until 500, and at
    // 499 it is still the same. At 500 the measuring requested at open comes before any preview,
    // and the next call at 510 renders p0 without the measuring being reported back.
    const TileJob p0 = preview(0);
    const TileJob p1 = preview(1);
    // Each wait ends 300 ms after the latest want or sharp tile rendered: 200 + 300 = 500, 250 +
    // 300 = 550, 400 + 300 = 700 and 0 + 300 = 300. A preview rendered, at 900 in the fourth
    // timeline, lets the next preview follow at once.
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
        // now starts at the clock's zero and is set before each event, so the scheduler, reading
        // it through the captured reference, sees exactly event.at.
        std::chrono::steady_clock::time_point now{};
        const auto at = [](int ms) { return std::chrono::steady_clock::time_point{} + milliseconds(ms); };
        TileScheduler scheduler([&now] { return now; });
        for (const Event& event : timeline.events) {
            now = at(event.at);
            switch (event.what) {
            case Event::Open:
                scheduler.opened();
                break;
            case Event::MeasureLater:
                scheduler.measureLater();
                break;
            case Event::Want:
                scheduler.want(event.jobs);
                break;
            case Event::Rendered:
                scheduler.rendered(event.jobs.first());
                break;
            case Event::Next: {
                // Names the failing Next by its time, since one timeline asks several times.
                SCOPED_TRACE(event.at);
                const TileScheduler::Step step = scheduler.next();
                EXPECT_EQ(step.kind, event.kind);
                // Only a Render step carries a job worth comparing.
                if (event.kind == Kind::Render) {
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
