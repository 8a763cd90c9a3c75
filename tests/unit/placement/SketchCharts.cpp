/*
 * Draws synthetic PDF pages. They are an aerodrome chart of runways with optional taxiways, apron,
 * title, legend, north arrow and a magnified inset; an area chart that is only a framed graticule;
 * a plain letter; and a noisy greyscale scan of any such PDF. Every page is A4 at 72 dpi with no
 * margins, so painter units are PDF points from the top-left corner. The local helpers share the
 * Ink colour and the sizes in points. writeScan needs the pdftoppm and ImageMagick convert tools.
 */
#include "SketchCharts.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTransform>

#include <cmath>

namespace {

// Page points.
constexpr double RunwayWidth = 6;
constexpr double TaxiwayWidth = 2.2;
// Distance from the runway centreline to the centreline of the parallel taxiway.
constexpr double TaxiwayOffset = 16;

const QColor Ink(20, 20, 20);
const QColor Apron(150, 150, 150);

QPointF unit(const QPointF& v) {
    return v / std::hypot(v.x(), v.y());
}

// Draws a strip of the given width centred on a to b; n is u turned a quarter turn, so a ±
// n·width/2 give the corners. Filled fills the strip, and Outlined draws only its border with a
// thin pen. Stroked uses a pen as wide as the strip with flat caps, so it ends exactly at a and b
// like the other two.
void band(QPainter& painter, SketchCharts::Style style, const QPointF& a, const QPointF& b, double width) {
    const QPointF u = unit(b - a);
    const QPointF n(-u.y(), u.x());
    switch (style) {
    case SketchCharts::Style::Filled: {
        QPainterPath path;
        path.moveTo(a + n * width / 2);
        path.lineTo(b + n * width / 2);
        path.lineTo(b - n * width / 2);
        path.lineTo(a - n * width / 2);
        path.closeSubpath();
        painter.fillPath(path, Ink);
        break;
    }
    case SketchCharts::Style::Outlined: {
        painter.setPen(QPen(Ink, 0.7));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(QPolygonF{a + n * width / 2, b + n * width / 2, b - n * width / 2, a - n * width / 2});
        break;
    }
    case SketchCharts::Style::Stroked:
        painter.setPen(QPen(Ink, width, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(a, b);
        break;
    }
}

void runway(QPainter& painter, SketchCharts::Style style, const QPointF& a, const QPointF& b) {
    band(painter, style, a, b, RunwayWidth);
    const QPointF u = unit(b - a);
    const QPointF n(-u.y(), u.x());
    // Outlined runways leave their inside unpainted, so their marks are drawn in ink; filled and
    // stroked runways show white against ink.
    const QColor marks = style == SketchCharts::Style::Outlined ? Ink : Qt::white;
    QPen dashes(marks, 0.5, Qt::DashLine, Qt::FlatCap);
    // Qt counts dash lengths in pen widths, so with a 0.5 pen this is 4 points drawn and 3 left
    // out.
    dashes.setDashPattern({8, 6});
    painter.setPen(dashes);
    painter.drawLine(a + u * 10, b - u * 10);
    // A bar across each end.
    painter.setPen(QPen(Ink, 0.8, Qt::SolidLine, Qt::FlatCap));
    for (const QPointF& end : {a, b}) {
        // Each bar reaches 1.5 points past both runway edges: 6 + 2 × 1.5 = 9 points long.
        painter.drawLine(end + n * (RunwayWidth / 2 + 1.5), end - n * (RunwayWidth / 2 + 1.5));
    }
}

// A parallel taxiway on one side, joined to the runway by three links.
void taxiways(QPainter& painter, SketchCharts::Style style, const QPointF& a, const QPointF& b) {
    const QPointF u = unit(b - a);
    const QPointF n(-u.y(), u.x());
    // The taxiway lies 16 points to the n side and is 14 points shorter than the runway at each
    // end.
    const QPointF from = a + u * 14 + n * TaxiwayOffset;
    const QPointF to = b - u * 14 + n * TaxiwayOffset;
    band(painter, style, from, to, TaxiwayWidth);
    for (const double share : {0.0, 0.45, 1.0}) {
        const QPointF on = from + (to - from) * share;
        // Links at the start, 45 % along and the end reach back 16 - 3 = 13 points, stopping at
        // the runway's edge rather than its centreline.
        band(painter, style, on, on - n * (TaxiwayOffset - RunwayWidth / 2), TaxiwayWidth);
    }
}

void apron(QPainter& painter, const QPointF& a, const QPointF& b) {
    const QPointF u = unit(b - a);
    const QPointF n(-u.y(), u.x());
    // On the side away from the taxiway.
    const QPointF corner = a + (b - a) * 0.3 - n * (RunwayWidth / 2 + 12);
    // The apron starts 30 % of the way from a and 3 + 12 = 15 points from the centreline. It is 80
    // points along the runway and 30 deep.
    QPolygonF area{corner, corner + u * 80, corner + u * 80 - n * 30, corner - n * 30};
    painter.setPen(Qt::NoPen);
    painter.setBrush(Apron);
    painter.drawPolygon(area);
    painter.setBrush(Ink);
    for (int i = 0; i < 4; ++i) {
        // Four dark stands of 12 by 9 points lie 8, 26, 44 and 62 points along. They start 34
        // points from the corner line, 4 points past the apron's outer edge.
        const QPointF at = corner + u * (8 + 18 * i) - n * 34;
        painter.drawPolygon(QPolygonF{at, at + u * 12, at + u * 12 - n * 9, at - n * 9});
    }
}

void numbers(QPainter& painter, const SketchCharts::RunwaySketch& sketch) {
    painter.setPen(Ink);
    const QPointF u = unit(sketch.ends[1] - sketch.ends[0]);
    for (int end = 0; end < 2; ++end) {
        if (sketch.numbers[size_t(end)].isEmpty()) {
            continue;
        }
        // Each number sits 12 points beyond its runway end along the runway, centred in a 30 by 12
        // box, in whatever font the painter holds.
        const QPointF at = sketch.ends[size_t(end)] + (end == 0 ? -u : u) * 12;
        painter.drawText(QRectF(at - QPointF(15, 6), QSizeF(30, 12)), Qt::AlignCenter, sketch.numbers[size_t(end)]);
    }
}

void drawAirport(QPainter& painter, const SketchCharts::Sheet& sheet) {
    // Taxiways are drawn first and runways last, so runways cover the spots where links meet them;
    // only the first runway gets an apron.
    for (const SketchCharts::RunwaySketch& sketch : sheet.runways) {
        if (sheet.clutter) {
            taxiways(painter, sheet.style, sketch.ends[0], sketch.ends[1]);
        }
    }
    if (sheet.clutter && !sheet.runways.empty()) {
        apron(painter, sheet.runways.front().ends[0], sheet.runways.front().ends[1]);
    }
    for (const SketchCharts::RunwaySketch& sketch : sheet.runways) {
        runway(painter, sheet.style, sketch.ends[0], sketch.ends[1]);
        numbers(painter, sketch);
    }
}

void furniture(QPainter& painter, double northArrow) {
    painter.setPen(QPen(Ink, 0.8));
    painter.setBrush(Qt::NoBrush);
    // The two frames lie 20 and 23 points in from the edges: 20 + 555 + 20 = 595 and 20 + 802 + 20
    // = 842, A4 in points.
    painter.drawRect(QRectF(20, 20, 555, 802));
    painter.drawRect(QRectF(23, 23, 549, 796));
    painter.setPen(Ink);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 14, QFont::Bold));
    painter.drawText(QRectF(30, 30, 535, 24), Qt::AlignCenter, QStringLiteral("AERODROME CHART"));
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    const QRectF legend(420, 740, 140, 70);
    painter.drawRect(legend);
    painter.drawText(legend.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("ELEV 1416 FT\nTWR 118.100\nGND 121.900\nBEARINGS TRUE\nNOT FOR NAVIGATION"));
    // save and restore keep the arrow's translation, and its rotation by northArrow degrees, from
    // reaching later drawing.
    painter.save();
    painter.translate(520, 90);
    painter.rotate(northArrow);
    painter.setBrush(Ink);
    painter.drawPolygon(QPolygonF{{0, -22}, {6, 10}, {0, 5}, {-6, 10}});
    painter.drawText(QRectF(-10, -38, 20, 14), Qt::AlignCenter, QStringLiteral("N"));
    painter.restore();
}

// Latitude lines cross the frame at y = at, with labels[0] to the left and labels[1] to the right.
// Longitude lines run down at x = at, with labels[0] above and labels[1] below.
void graticule(QPainter& painter, const QRectF& frame, const std::vector<SketchCharts::GridLine>& latitudes,
               const std::vector<SketchCharts::GridLine>& longitudes) {
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    for (const SketchCharts::GridLine& line : latitudes) {
        painter.setPen(QPen(Ink, 0.3));
        painter.drawLine(QPointF(frame.left(), line.at), QPointF(frame.right(), line.at));
        painter.setPen(Ink);
        painter.drawText(QRectF(frame.left() - 60, line.at - 6, 56, 12), Qt::AlignRight | Qt::AlignVCenter,
                         line.labels[0]);
        painter.drawText(QRectF(frame.right() + 4, line.at - 6, 56, 12), Qt::AlignLeft | Qt::AlignVCenter,
                         line.labels[1]);
    }
    for (const SketchCharts::GridLine& line : longitudes) {
        painter.setPen(QPen(Ink, 0.3));
        painter.drawLine(QPointF(line.at, frame.top()), QPointF(line.at, frame.bottom()));
        painter.setPen(Ink);
        painter.drawText(QRectF(line.at - 30, frame.top() - 14, 60, 12), Qt::AlignCenter, line.labels[0]);
        painter.drawText(QRectF(line.at - 30, frame.bottom() + 2, 60, 12), Qt::AlignCenter, line.labels[1]);
    }
}

} // namespace

namespace SketchCharts {

void writeAerodrome(const QString& path, const Sheet& sheet) {
    // The page is written when painter, then writer, go out of scope at the end of this function.
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    drawAirport(painter, sheet);
    if (sheet.clutter) {
        furniture(painter, sheet.northArrow);
    }
    // The graticule goes over the airport and furniture but under the inset.
    graticule(painter, GraticuleFrame, sheet.latitudes, sheet.longitudes);
    if (sheet.inset) {
        painter.setPen(QPen(Ink, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(sheet.inset->box);
        painter.save();
        painter.setClipRect(sheet.inset->box);
        painter.translate(sheet.inset->box.center());
        painter.scale(sheet.inset->magnification, sheet.inset->magnification);
        // A point p lands at box centre + magnification × (p − focus). With focus (300, 400),
        // magnification 3 and centre (150, 150), the point (310, 400) lands at (180, 150). The
        // clip keeps the redrawn airport inside the white box; furniture and graticule are not
        // repeated there.
        painter.translate(-sheet.inset->focus);
        drawAirport(painter, sheet);
        painter.restore();
    }
}

void writeGraticule(const QString& path, const QRectF& frame, const std::vector<GridLine>& latitudes,
                    const std::vector<GridLine>& longitudes) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setPen(QPen(Ink, 1));
    painter.drawRect(frame);
    painter.setFont(QFont(QStringLiteral("Liberation Sans"), 7));
    // The title fills a band from y 40 to 70, as wide as the frame.
    painter.drawText(QRectF(frame.left(), 40, frame.width(), 30), Qt::AlignCenter, QStringLiteral("AREA CHART"));
    graticule(painter, frame, latitudes, longitudes);
}

void writeLetter(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Liberation Serif"), 11));
    painter.drawText(QRectF(70, 80, 455, 680), Qt::AlignLeft | Qt::TextWordWrap,
                     QStringLiteral("Dear members,\n\nThe annual meeting of the flying club takes place on the first "
                                    "Saturday of March in the hangar. The runway 09/27 will be closed from 10:00 "
                                    "to 14:00 for the fly-in. Please bring your logbooks for the inspection of the "
                                    "currency of your ratings.\n\nWith kind regards,\nThe board"));
}

// Renders pdf to a greyscale image at 200 dpi, adds Gaussian noise with a fixed seed so every run
// is alike, and lays the image over a whole A4 page at path. Returns false if either tool fails to
// run or exits non-zero, or if the noisy image cannot be loaded.
bool writeScan(const QString& pdf, const QString& path) {
    // The folder and its files are removed when folder goes out of scope, after scan has read the
    // image.
    QTemporaryDir folder;
    const QString grey = folder.filePath(QStringLiteral("page"));
    const QString noisy = folder.filePath(QStringLiteral("noisy.pgm"));
    // With -singlefile, pdftoppm writes grey plus .png, the name passed to convert; the || runs
    // convert only if pdftoppm succeeded.
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-gray"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), pdf, grey}) != 0 ||
        QProcess::execute(QStringLiteral("convert"),
                          {grey + QStringLiteral(".png"), QStringLiteral("-seed"), QStringLiteral("7"),
                           QStringLiteral("-attenuate"), QStringLiteral("0.6"), QStringLiteral("+noise"),
                           QStringLiteral("Gaussian"), noisy}) != 0) {
        return false;
    }
    const QImage scan(noisy);
    if (scan.isNull()) {
        return false;
    }
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(72);
    QPainter painter(&writer);
    // 595 by 842 points is the full A4 page, so the 200-dpi image is scaled down to fill it.
    painter.drawImage(QRectF(0, 0, 595, 842), scan);
    return true;
}

} // namespace SketchCharts
