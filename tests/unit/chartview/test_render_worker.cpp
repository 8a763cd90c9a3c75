/*
 * Runs RenderWorker on a real two-page PDF written to a temporary directory. Its two callbacks
 * record each opened report and each rendered tile in order. The tests spin Qt's event loop until
 * the expected reports arrive, then check their order and content. An open first reports every
 * page at the first page's size; the first wanted tile is rendered before a complete report gives
 * each page's own size. A missing file is reported once.
 */
#include "charts/qt/engine/RenderWorker.h"
#include "tests/support/TwoSizedPdf.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// What the worker told, in the order it told it.
struct Told {
    enum Kind { Opened, Rendered };
    Kind kind;
    OpenedDocument opened;
    TileJob job;
    QImage image;
};

class RenderWorkerTest : public testing::Test {
protected:
    // A static QGuiApplication lives for the whole suite, and argc stays static because
    // QGuiApplication keeps a reference to it after construction.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_render_worker";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        m_chart = m_dir.filePath(QStringLiteral("two sizes.pdf"));
        // Each test gets its own directory and a freshly written chart.
        writeTwoSizedPdf(m_chart);
    }

    // Runs the event loop until `done` holds; false after 10 s.
    static bool waitFor(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        // Each pass lets events run for up to 20 ms before done is checked again, and the loop
        // returns false after 10 s rather than hanging.
        while (!done()) {
            if (timer.elapsed() > 10000) {
                return false;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

    int count(Told::Kind kind) const {
        return int(std::count_if(m_told.cbegin(), m_told.cend(), [kind](const Told& t) { return t.kind == kind; }));
    }

    static TileJob job(int page, qreal scale, QRect rect, bool preview) {
        return {{page, 0, false, scaleKey(scale), rect}, preview};
    }

    QTemporaryDir m_dir;
    QString m_chart;
    QList<Told> m_told;
    // m_told is declared first, so it is built before the worker whose callbacks append to it. The
    // callbacks ignore the document id.
    RenderWorker m_worker{[this](quint64, const OpenedDocument& opened) {
                              m_told.append({Told::Opened, opened, {}, {}});
                          },
                          [this](quint64, const TileJob& job, const QImage& image) {
                              m_told.append({Told::Rendered, {}, job, image});
                          }};
};

TEST_F(RenderWorkerTest, TheFirstPageIsRenderedBeforeTheOthersAreMeasured) {
    const quint64 document = m_worker.open(m_chart);
    ASSERT_TRUE(waitFor([this] { return count(Told::Opened) == 1; }));
    // At first every page is taken for the size of the first.
    const OpenedDocument& first = m_told[0].opened;
    EXPECT_FALSE(first.complete);
    EXPECT_TRUE(first.note.isEmpty());
    // The second page's true size arrives only in the complete report.
    EXPECT_EQ(first.pages, (QList<QSizeF>{QSizeF(595, 842), QSizeF(595, 842)}));

    m_worker.want(document, {job(0, 0.5, QRect(0, 0, 298, 421), false)});
    ASSERT_TRUE(waitFor([this] { return count(Told::Opened) == 2; }));
    // Three reports in all: opened, the tile at 0.5 (297.5 x 421, given as 298 x 421), then
    // complete. So the tile came before the pages were measured.
    ASSERT_EQ(m_told.size(), 3);
    EXPECT_EQ(m_told[1].kind, Told::Rendered);
    EXPECT_EQ(m_told[1].image.size(), QSize(298, 421));
    const OpenedDocument& complete = m_told[2].opened;
    EXPECT_TRUE(complete.complete);
    EXPECT_EQ(complete.pages, (QList<QSizeF>{QSizeF(595, 842), QSizeF(1191, 842)}));
}

TEST_F(RenderWorkerTest, ASharpTileComesBeforeAPreviewEachInTheFormatItIsKeptIn) {
    const quint64 document = m_worker.open(m_chart);
    const TileJob sharp = job(1, 4, QRect(640, 320, 640, 320), false);
    const TileJob preview = job(0, 0.5, QRect(0, 0, 298, 421), true);
    m_worker.want(document, {job(0, 0.5, QRect(0, 0, 298, 421), false)});
    ASSERT_TRUE(waitFor([this] { return count(Told::Opened) == 2; }));

    // A sharp tile and a preview: the sharp one first (RenderQueue's table has the times).
    m_worker.want(document, {sharp, preview});
    // Reports 0 to 2 come from the first exchange, so the sharp tile and the preview are reports 3
    // and 4.
    ASSERT_TRUE(waitFor([this] { return count(Told::Rendered) == 3; }));
    EXPECT_EQ(m_told[3].job, sharp);
    EXPECT_EQ(m_told[3].image.size(), QSize(640, 320));
    EXPECT_EQ(m_told[4].job, preview);
    // Kept at three bytes a pixel, previews at two.
    EXPECT_EQ(m_told[3].image.format(), QImage::Format_RGB888);
    EXPECT_EQ(m_told[4].image.format(), QImage::Format_RGB16);
}

TEST_F(RenderWorkerTest, AFileThatCannotBeOpenedIsToldOnceWithItsNote) {
    m_worker.open(m_dir.filePath(QStringLiteral("gone.pdf")));
    ASSERT_TRUE(waitFor([this] { return count(Told::Opened) == 1; }));
    EXPECT_TRUE(m_told[0].opened.complete);
    EXPECT_TRUE(m_told[0].opened.pages.isEmpty());
    EXPECT_EQ(m_told[0].opened.note, QStringLiteral("Chart file not found: gone.pdf"));
    // A further 100 ms of events checks that no second report follows the failed open.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(m_told.size(), 1);
}

} // namespace
