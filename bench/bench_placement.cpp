// Placing a page by its own drawing, for scripts/bench:
//   bench_placement make DIR    writes DIR/vector.pdf (an aerodrome chart the tests draw, A4),
//                               DIR/scan.pdf (the same scanned at 200 dpi with noise) and
//                               DIR/airports.txt, XPLA's record as skyfolio-data import writes it
//   bench_placement place PDF   places page 1 for the test airport XPLA with an empty cache
//                               folder three times: the first in the process (Qt PDF and OpenCV
//                               not yet in use), a second one (as in the program, whose viewer has
//                               Qt PDF loaded and whose plugin has placed a chart before), and one
//                               from the cache: prints the three times in ms
#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"
#include "charts/geo/PdfGeoreference.h"
#include "charts/qt/geo/DrawingGeoreference.h"
#include "datatool/AirportRecord.h"
#include "tests/unit/placement/SketchCharts.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <numbers>

namespace {

// XPLA of the placement tests, and where its chart at 1:20,000 draws its runways, north up.
const std::vector<AirportRunways::End> Ends = {
    {QStringLiteral("07L"), {46.497299765, 7.481762856}}, {QStringLiteral("25R"), {46.506530117, 7.518488801}},
    {QStringLiteral("07R"), {46.495457775, 7.489665808}}, {QStringLiteral("25L"), {46.502840973, 7.519045644}},
    {QStringLiteral("16"), {46.508096329, 7.497394176}},  {QStringLiteral("34"), {46.491189322, 7.506304658}}};
const std::vector<SketchCharts::RunwaySketch> Drawn = {
    {{{{99.075, 472.520}, {498.629, 327.094}}}, {QStringLiteral("07L"), QStringLiteral("25R")}},
    {{{{185.057, 501.556}, {504.701, 385.215}}}, {QStringLiteral("07R"), QStringLiteral("25L")}},
    {{{{269.154, 302.441}, {366.104, 568.811}}}, {QStringLiteral("16"), QStringLiteral("34")}}};

// Metres of each runway, whose ends are two after two in Ends.
const double Lengths[] = {3000, 2400, 2000};

// XPLA's record with its runway ends to a thousandth of a minute, as the data tool imports it.
bool writeAirports(const QString& path) {
    AirportRecord record;
    record.code = QStringLiteral("XPLA");
    record.name = QStringLiteral("Placed Field");
    record.country = QStringLiteral("XX");
    record.elevation = 1500;
    record.latitude = 46.5;
    record.longitude = 7.5;
    for (size_t i = 0; i < Ends.size(); ++i) {
        const GeoPosition from = Ends[i].position;
        const GeoPosition to = Ends[i ^ 1].position;
        const double east = (to.longitude - from.longitude) * std::cos(from.latitude * std::numbers::pi / 180);
        RunwayEnd written;
        written.number = Ends[i].ident.toLatin1();
        written.surface = QStringLiteral("ASPHALT");
        written.length = Lengths[i / 2];
        written.width = 45;
        written.heading = std::atan2(east, to.latitude - from.latitude) * 180 / std::numbers::pi;
        written.latitude = from.latitude;
        written.longitude = from.longitude;
        written.runway = int(i / 2);
        record.ends.append(written);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(record.toBytes()) > 0;
}

// Milliseconds of a placement of the chart's pages, and what page 1 says.
double placedMs(const QString& chart, const AirportRunways& airport, const QString& cache, QString& drawing) {
    QElapsedTimer timer;
    timer.start();
    ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    DrawingGeoreference::complete(georeference, chart, airport, cache);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    drawing = georeference.pageCount() > 0 ? georeference.page(0).drawing : QString();
    return ms;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == u"make") {
        SketchCharts::Sheet sheet;
        sheet.runways = Drawn;
        const QString vector = arguments[2] + QStringLiteral("/vector.pdf");
        SketchCharts::writeAerodrome(vector, sheet);
        const bool scanned = SketchCharts::writeScan(vector, arguments[2] + QStringLiteral("/scan.pdf"));
        return scanned && writeAirports(arguments[2] + QStringLiteral("/airports.txt")) ? 0 : 1;
    }
    if (arguments.size() == 3 && arguments[1] == u"place") {
        const AirportRunways airport = AirportRunways::fromEnds(QStringLiteral("XPLA"), {46.5, 7.5}, Ends);
        QTemporaryDir coldCache;
        QTemporaryDir cache;
        QString said[3];
        const double cold = placedMs(arguments[2], airport, coldCache.path(), said[0]);
        const double placing = placedMs(arguments[2], airport, cache.path(), said[1]);
        const double cached = placedMs(arguments[2], airport, cache.path(), said[2]);
        for (const QString& drawing : said) {
            if (!drawing.startsWith(QStringLiteral("runways: 3 of 3 found"))) {
                std::fprintf(stderr, "bench_placement: %s\n", qPrintable(drawing));
                return 1;
            }
        }
        std::printf("%.3f %.3f %.3f\n", cold, placing, cached);
        return 0;
    }
    std::fprintf(stderr, "usage: bench_placement make DIR | place PDF\n");
    return 2;
}
