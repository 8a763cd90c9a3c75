// The georeference of pages made here with libqpdf: pages whose boxes and /Rotate the viewer reads
// in its own way (checked against Qt PDF itself), viewports drawn over one another, and pages made
// to cost a reader much time.
#include "charts/geo/PdfGeoreference.h"

#include <QFile>
#include <QImage>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <string>

namespace {

// A viewport over [x1 y1 x2 y2] of user space that shows west-east by south-north linearly.
std::string viewport(const char* box, double west, double south, double east, double north) {
    return "<< /Type /Viewport /BBox " + std::string(box) +
           " /Measure << /Type /Measure /Subtype /GEO /LPTS [0 0 0 1 1 1 1 0] /GPTS [" + std::to_string(south) + ' ' +
           std::to_string(west) + ' ' + std::to_string(north) + ' ' + std::to_string(west) + ' ' +
           std::to_string(north) + ' ' + std::to_string(east) + ' ' + std::to_string(south) + ' ' +
           std::to_string(east) + "] >> >>";
}

// The bytes of a PDF as libqpdf writes it.
QByteArray written(QPDF& pdf) {
    QPDFWriter writer(pdf);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), qsizetype(buffer->getSize()));
}

// A PDF of one page whose dictionary holds `keys` besides its type, with a black square of 10
// points drawn at 50-60, 200-210 of user space.
QByteArray onePage(const std::string& keys) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page " + keys + " >>");
    page.replaceKey("/Contents", QPDFObjectHandle::newStream(&pdf, "0 0 0 rg 50 200 10 10 re f"));
    QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    return written(pdf);
}

// The whole of the user space 0-400 by 0-300 shows 8.0-8.4 E and 47.0-47.3 N: the square's
// middle, 55, 205, is at 47.205 N, 8.055 E.
const std::string Map = "/VP [" + viewport("[0 0 400 300]", 8.0, 47.0, 8.4, 47.3) + ']';
const GeoPosition AtSquare{47.205, 8.055};

class PdfPages : public testing::Test {
protected:
    QTemporaryDir m_dir;
};

TEST_F(PdfPages, TheFrameIsTheViewers) {
    const struct {
        const char* name;
        std::string keys;
        QSizeF size;
        // Where the square's middle is on the page as shown.
        QPointF square;
    } rows[] = {
        {"a crop box reaching past the media box is cut to it",
         "/MediaBox [0 0 400 300] /CropBox [-50 -50 500 250]",
         {400, 250},
         {55, 45}},
        {"a crop box of three numbers gives way to the media box",
         "/MediaBox [0 0 400 300] /CropBox [0 0 100]",
         {400, 300},
         {55, 95}},
        {"a crop box of no width gives way to the media box",
         "/MediaBox [0 0 400 300] /CropBox [10 10 10 200]",
         {400, 300},
         {55, 95}},
        {"a crop box with a name in it gives way to the media box",
         "/MediaBox [0 0 400 300] /CropBox [0 0 /Wide 100]",
         {400, 300},
         {55, 95}},
        {"a broken media box is a Letter page", "/MediaBox [0 0 100]", {612, 792}, {55, 587}},
        {"/Rotate 45 turns nothing", "/MediaBox [0 0 400 300] /Rotate 45", {400, 300}, {55, 95}},
        {"/Rotate 135 turns a quarter", "/MediaBox [0 0 400 300] /Rotate 135", {300, 400}, {205, 55}},
        {"/Rotate 90.0 turns a quarter", "/MediaBox [0 0 400 300] /Rotate 90.0", {300, 400}, {205, 55}},
        {"/Rotate 179.9 turns a quarter", "/MediaBox [0 0 400 300] /Rotate 179.9", {300, 400}, {205, 55}},
        {"/Rotate -90.5 turns three quarters", "/MediaBox [0 0 400 300] /Rotate -90.5", {300, 400}, {95, 345}},
    };
    int n = 0;
    for (const auto& row : rows) {
        const QByteArray bytes = onePage(row.keys + ' ' + Map);
        const std::vector<PageGeoreference> pages = PdfGeoreference::readData(bytes);
        ASSERT_EQ(pages.size(), 1u) << row.name;
        EXPECT_EQ(pages.front().size.width(), row.size.width()) << row.name;
        EXPECT_EQ(pages.front().size.height(), row.size.height()) << row.name;
        const std::vector<Placement> placements = pages.front().place(AtSquare);
        ASSERT_EQ(placements.size(), 1u) << row.name;
        EXPECT_NEAR(placements.front().page.x(), row.square.x(), 0.01) << row.name;
        EXPECT_NEAR(placements.front().page.y(), row.square.y(), 0.01) << row.name;

        // Qt PDF shows the page at that size, with the square there.
        const QString path = m_dir.filePath(QStringLiteral("page%1.pdf").arg(++n));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        QPdfDocument viewer;
        ASSERT_EQ(viewer.load(path), QPdfDocument::Error::None) << row.name;
        EXPECT_EQ(viewer.pagePointSize(0).width(), row.size.width()) << row.name;
        EXPECT_EQ(viewer.pagePointSize(0).height(), row.size.height()) << row.name;
        const QImage image = viewer.render(0, row.size.toSize()).convertToFormat(QImage::Format_ARGB32);
        QPointF sum;
        int dark = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) > 128 && qGray(pixel) < 128) {
                    sum += QPointF(x + 0.5, y + 0.5);
                    ++dark;
                }
            }
        }
        ASSERT_EQ(dark, 100) << row.name;
        EXPECT_NEAR(sum.x() / dark, row.square.x(), 0.01) << row.name;
        EXPECT_NEAR(sum.y() / dark, row.square.y(), 0.01) << row.name;
    }
}

TEST_F(PdfPages, AViewportDrawnOverAnotherHidesItsPlacementsThere) {
    // The map of 8.0-8.4 E, 47.0-47.3 N over the whole page of 400 by 300 points, then an inset
    // of 8.10-8.14 E, 47.10-47.13 N drawn over its upper right, at 250-390, 150-290 of user space.
    const std::string keys = "/MediaBox [0 0 400 300] /VP [" + viewport("[0 0 400 300]", 8.0, 47.0, 8.4, 47.3) +
                             viewport("[250 150 390 290]", 8.10, 47.10, 8.14, 47.13) + ']';
    const std::vector<PageGeoreference> pages = PdfGeoreference::readData(onePage(keys));
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages.front().viewports.size(), 2u);
    const struct {
        const char* name;
        GeoPosition position;
        std::vector<std::pair<int, QPointF>> placements;
    } rows[] = {
        {"on the map, and in the inset, which is elsewhere on the page",
         {47.115, 8.12},
         {{0, {120, 185}}, {1, {320, 80}}}},
        {"on the map under the inset, beyond what the inset shows", {47.2, 8.3}, {}},
        {"on the map alone", {47.05, 8.05}, {{0, {50, 250}}}},
    };
    for (const auto& row : rows) {
        const std::vector<Placement> placements = pages.front().place(row.position);
        ASSERT_EQ(placements.size(), row.placements.size()) << row.name;
        for (size_t i = 0; i < placements.size(); ++i) {
            EXPECT_EQ(placements[i].viewport, row.placements[i].first) << row.name;
            EXPECT_NEAR(placements[i].page.x(), row.placements[i].second.x(), 0.01) << row.name;
            EXPECT_NEAR(placements[i].page.y(), row.placements[i].second.y(), 0.01) << row.name;
        }
    }
}

// A chart of `pages` pages whose /VP names one viewport of `points` control points (a grid over
// 8.0-8.4 E, 47.0-47.3 N) 4096 times: a few kilobytes that would ask for 4096 fits a page.
QByteArray crowdedChart(int points, int pages) {
    QPDF pdf;
    pdf.emptyPDF();
    std::vector<QPDFObjectHandle> lpts;
    std::vector<QPDFObjectHandle> gpts;
    const int columns = 16;
    const int rows = points / columns;
    for (int i = 0; i < points; ++i) {
        const double u = double(i % columns) / (columns - 1), v = double(i / columns) / (rows - 1);
        lpts.push_back(QPDFObjectHandle::newReal(u, 6));
        lpts.push_back(QPDFObjectHandle::newReal(v, 6));
        gpts.push_back(QPDFObjectHandle::newReal(47.0 + 0.3 * v, 6));
        gpts.push_back(QPDFObjectHandle::newReal(8.0 + 0.4 * u, 6));
    }
    QPDFObjectHandle measure = QPDFObjectHandle::parse("<< /Type /Measure /Subtype /GEO >>");
    measure.replaceKey("/LPTS", QPDFObjectHandle::newArray(lpts));
    measure.replaceKey("/GPTS", QPDFObjectHandle::newArray(gpts));
    QPDFObjectHandle one = QPDFObjectHandle::parse("<< /Type /Viewport /BBox [0 0 400 300] >>");
    one.replaceKey("/Measure", measure);
    const QPDFObjectHandle vp = pdf.makeIndirectObject(
        QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>(4096, pdf.makeIndirectObject(one))));
    for (int i = 0; i < pages; ++i) {
        QPDFObjectHandle page = QPDFObjectHandle::parse("<< /Type /Page /MediaBox [0 0 400 300] >>");
        page.replaceKey("/VP", vp);
        QPDFPageDocumentHelper(pdf).addPage(QPDFPageObjectHelper(pdf.makeIndirectObject(page)), false);
    }
    return written(pdf);
}

TEST_F(PdfPages, AHostileChartIsReadOnlyUpToItsLimits) {
    const QString pageFull = QStringLiteral("viewports beyond the page's first 64");
    const struct {
        const char* name;
        int points;
        int pages;
        // The page looked at, from 0, what it keeps and its first note.
        int page;
        size_t viewports;
        QString firstNote;
    } rows[] = {
        {"viewports of 256 points", 256, 1, 0, 64, pageFull},
        {"viewports of 2048 points", 2048, 1, 0, 0,
         QStringLiteral("ISO 32000 viewport left out: it has more than 256 points")},
        {"the 17th page of such pages", 256, 20, 16, 0, QStringLiteral("viewports beyond the chart's first 1024")},
    };
    for (const auto& row : rows) {
        // Read whole, 4096 fits of 2048 points each took minutes.
        const std::vector<PageGeoreference> pages = PdfGeoreference::readData(crowdedChart(row.points, row.pages));
        ASSERT_EQ(pages.size(), size_t(row.pages)) << row.name;
        const PageGeoreference& page = pages[size_t(row.page)];
        EXPECT_EQ(page.viewports.size(), row.viewports) << row.name;
        ASSERT_FALSE(page.notes.isEmpty()) << row.name;
        EXPECT_EQ(page.notes.front(), row.firstNote) << row.name;
    }
}

} // namespace
