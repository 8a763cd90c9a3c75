/*
 * Writes two deliberately heavy PDFs for the chart view's benchmarks. The first is a dense A3
 * vector page of random contour rings, straight airway segments, vertical grid lines and short
 * text runs. The second is an A4 page holding one large grayscale raster with grain, printed lines
 * and strokes. Each generator seeds its own SampleRandom with a fixed string. Both use
 * ChartWriter::setUp for zero margins: the vector page paints at 72 dots per inch, and the scan
 * page at 300, so that the image needs little scaling.
 */
#include "HeavyCharts.h"

#include "ChartWriter.h"
#include "SampleRandom.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

#include <cmath>

namespace HeavyCharts {

namespace {

// 16000 contours + 3000 airways + 1200 grid lines make 20200 paths, alongside 2400 text runs.
constexpr int ContourPaths = 16000;
constexpr int AirwayPaths = 3000;
constexpr int GridPaths = 1200;
constexpr int TextRuns = 2400;
// A4 at 300 dots per inch.
constexpr int ScanWidth = 2480;
constexpr int ScanHeight = 3508;

// Builds 25 points around centre, each at its own random radius within ±15% of radius. The last
// point repeats angle 2π, so it lands near the first point but not exactly on it, because its
// radius is drawn again; the path is not closed.
QPainterPath wobble(SampleRandom& random, QPointF centre, double radius) {
    QPainterPath path;
    constexpr int Points = 24;
    for (int i = 0; i <= Points; ++i) {
        const double angle = 2 * M_PI * i / Points;
        const double r = radius * random.between(0.85, 1.15);
        const QPointF point = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        // The first point starts the subpath and every later point extends it.
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    return path;
}

} // namespace

bool writeVector(const QString& path) {
    QPdfWriter writer(path);
    ChartWriter::setUp(writer, QPageSize::A3, 72, QStringLiteral("HEAVY VECTOR CHART - SAMPLE - NOT FOR NAVIGATION"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF page(0, 0, writer.width(), writer.height());
    SampleRandom random(QStringLiteral("HEAVY"));
    painter.setBrush(Qt::NoBrush);
    for (int i = 0; i < ContourPaths; ++i) {
        painter.setPen(QPen(QColor(150, 110, 60), 0.3));
        // Centres fall anywhere on the page and radii run from 3 to 40 points, so rings near an
        // edge run off the page.
        const QPointF centre(random.between(page.left(), page.right()), random.between(page.top(), page.bottom()));
        painter.drawPath(wobble(random, centre, random.between(3, 40)));
    }
    for (int i = 0; i < AirwayPaths; ++i) {
        // Every third airway is drawn in magenta and the rest in blue; each one is a single
        // straight segment between two random page points.
        painter.setPen(QPen(i % 3 == 0 ? QColor(170, 0, 140) : QColor(0, 60, 160), 0.6));
        QPainterPath airway(QPointF(random.between(0, page.width()), random.between(0, page.height())));
        airway.lineTo(random.between(0, page.width()), random.between(0, page.height()));
        painter.drawPath(airway);
    }
    painter.setPen(QPen(QColor(60, 60, 60), 0.2));
    for (int i = 0; i < GridPaths; ++i) {
        // 1200 lines spaced page.width() / 1200 apart, about 0.7 points each on an A3 page 842
        // points wide.
        const double at = page.width() * i / GridPaths;
        painter.drawLine(QPointF(at, 0), QPointF(at, page.height()));
    }
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(5);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < TextRuns; ++i) {
        // The anchor is the text baseline, so x stops 40 points short of the right edge and y
        // starts at 8 to leave room for the glyphs above it.
        painter.drawText(QPointF(random.between(0, page.width() - 40), random.between(8, page.height())),
                         QStringLiteral("FIX%1 %2 FT 118.%3").arg(i).arg(int(random.between(1000, 9000))).arg(i % 100));
    }
    return painter.end();
}

bool writeScan(const QString& path) {
    // Format_Grayscale8 stores one byte per pixel, so each scanLine can be written directly as an
    // array of ScanWidth bytes.
    QImage scan(ScanWidth, ScanHeight, QImage::Format_Grayscale8);
    SampleRandom random(QStringLiteral("SCAN"));
    for (int y = 0; y < ScanHeight; ++y) {
        uchar* line = scan.scanLine(y);
        for (int x = 0; x < ScanWidth; ++x) {
            // Paper grain: 232 plus an offset within ±14 stays between 218 and 246, inside the
            // byte range, so the cast to uchar does not wrap.
            line[x] = uchar(232 + random.between(-14, 14));
        }
    }
    {
        // The painter lives in its own block, so painting on scan has ended before the image is
        // drawn into the PDF.
        QPainter ink(&scan);
        ink.setRenderHint(QPainter::Antialiasing);
        ink.setPen(QPen(QColor(40, 40, 40), 5));
        // A 5-pixel border inset 150 pixels from every edge, so its bottom lies at 3358.
        ink.drawRect(150, 150, ScanWidth - 300, ScanHeight - 300);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(34);
        ink.setFont(font);
        for (int row = 0; row < 80; ++row) {
            ink.drawText(220, 300 + row * 38,
                         QStringLiteral("SCANNED SAMPLE CHART LINE %1 - NOT FOR NAVIGATION").arg(row));
        }
        ink.setPen(QPen(QColor(30, 30, 30), 3));
        for (int i = 0; i < 300; ++i) {
            // 300 strokes whose ends lie between the border's sides and in the lower half of the
            // page, from y 1700 to 3350.
            ink.drawLine(QPointF(random.between(150, ScanWidth - 150), random.between(3400 / 2, 3350)),
                         QPointF(random.between(150, ScanWidth - 150), random.between(3400 / 2, 3350)));
        }
    }
    QPdfWriter writer(path);
    ChartWriter::setUp(writer, QPageSize::A4, 300, QStringLiteral("SCANNED CHART - SAMPLE - NOT FOR NAVIGATION"));
    QPainter painter;
    if (!painter.begin(&writer)) {
        return false;
    }
    // The image is stretched over the whole page; at 300 dots per inch the page is about the
    // image's own size.
    painter.drawImage(QRect(0, 0, writer.width(), writer.height()), scan);
    return painter.end();
}

} // namespace HeavyCharts
