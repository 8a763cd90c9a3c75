#include "charts/qt/engine/TileRenderer.h"
#include "charts/view/TileGeometry.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfDocument>

#include <gtest/gtest.h>

namespace {

const QString Chart = QStringLiteral(SKYFOLIO_CHARTS "/LSZH/ADPZH1-1.PDF");

class TileRendererTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_tile_renderer";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }

    void SetUp() override { ASSERT_EQ(m_document.load(Chart), QPdfDocument::Error::None); }

    // The page as Qt PDF renders it whole and turned, on white paper.
    QImage wholePage(int page, QSize turned, int rotation) {
        QPdfDocumentRenderOptions options;
        options.setRotation(QPdfDocumentRenderOptions::Rotation(rotation / 90));
        QImage page_(turned, QImage::Format_RGB32);
        page_.fill(Qt::white);
        QPainter painter(&page_);
        painter.drawImage(0, 0, m_document.render(page, turned, options));
        return page_;
    }

    QPdfDocument m_document;
};

// How far two pictures of the same page differ: their grey levels averaged over blocks of 4 x 4
// pixels (Qt PDF's two ways to render, whole or clipped, antialias print a little differently), the
// largest difference of two blocks, and the mean difference of all pixels.
struct Difference {
    int largestBlock = 0;
    double mean = 0;
};

Difference compare(const QImage& a, const QImage& b) {
    constexpr int Block = 4;
    Difference difference;
    qint64 total = 0;
    for (int top = 0; top + Block <= a.height(); top += Block) {
        for (int left = 0; left + Block <= a.width(); left += Block) {
            int sumA = 0;
            int sumB = 0;
            for (int y = top; y < top + Block; ++y) {
                for (int x = left; x < left + Block; ++x) {
                    const int greyA = qGray(a.pixel(x, y));
                    const int greyB = qGray(b.pixel(x, y));
                    sumA += greyA;
                    sumB += greyB;
                    total += std::abs(greyA - greyB);
                }
            }
            difference.largestBlock = std::max(difference.largestBlock, std::abs(sumA - sumB) / (Block * Block));
        }
    }
    difference.mean = double(total) / (qint64(a.width()) * a.height());
    return difference;
}

TEST_F(TileRendererTest, TilesStitchedTogetherMatchTheWholePage) {
    // Device pixels per point; tiles of a size that leaves cut tiles at the right and bottom.
    const qreal scale = 1.5;
    const QSize tileSize(256, 384);
    for (const int rotation : {0, 90, 180, 270}) {
        SCOPED_TRACE(rotation);
        const QSize turned = TileGeometry::turnedPageSize(m_document.pagePointSize(0), scale, rotation);
        const QImage reference = wholePage(0, turned, rotation);
        QImage stitched(turned, QImage::Format_RGB32);
        stitched.fill(Qt::red);
        {
            QPainter painter(&stitched);
            for (int top = 0; top < turned.height(); top += tileSize.height()) {
                for (int left = 0; left < turned.width(); left += tileSize.width()) {
                    const QRect rect = QRect(QPoint(left, top), tileSize).intersected(QRect(QPoint(0, 0), turned));
                    const TileKey key{0, rotation, false, scaleKey(scale), rect};
                    const QImage tile = TileRenderer::render(m_document, key);
                    ASSERT_EQ(tile.size(), rect.size());
                    painter.drawImage(rect.topLeft(), tile);
                }
            }
        }
        // Nothing of the page is missing or misplaced: the chart's lines and print land where the
        // whole page has them, give or take antialiasing at the tiles' edges.
        const Difference difference = compare(stitched, reference);
        EXPECT_LT(difference.largestBlock, 80);
        EXPECT_LT(difference.mean, 3.0);
    }
}

TEST_F(TileRendererTest, NightTilesAreDarkAndAMissingPageGivesNoPicture) {
    const QSize turned = TileGeometry::turnedPageSize(m_document.pagePointSize(0), 1.0, 0);
    const TileKey corner{0, 0, true, scaleKey(1.0), QRect(QPoint(0, 0), QSize(20, 20)).intersected(QRect({}, turned))};
    // The page's top left corner is blank paper: black at night.
    const QImage night = TileRenderer::render(m_document, corner);
    EXPECT_EQ(night.pixel(2, 2), qRgb(0, 0, 0));
    const TileKey beyond{m_document.pageCount(), 0, false, scaleKey(1.0), QRect(0, 0, 20, 20)};
    EXPECT_TRUE(TileRenderer::render(m_document, beyond).isNull());
}

} // namespace
