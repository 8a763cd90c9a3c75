// Pages placed by their runways: charts the tests draw in several styles, rendered as the
// georeference plugin renders them, each placed where its drawing says, and the refusals.
#include "SketchCharts.h"

#include "charts/geo/HandGeoreference.h"
#include "charts/geo/PdfGeoreference.h"
#include "charts/geo/placement/DrawingPlacement.h"
#include "charts/qt/geo/DrawingGeoreference.h"
#include "charts/qt/geo/PdfPageDrawing.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

using SketchCharts::Style;

namespace {

// The test airport XPLA around N46 30 E007 30: 07L/25R of 3000 m, 07R/25L of 2400 m 400 m to the
// south-east, 16/34 of 2000 m across them. Its reference point, then two points 2.2 km to the
// north-east and south-west, which no runway marks.
const std::vector<AirportRunways::End> ThreeRunways = {
    {QStringLiteral("07L"), {46.497299765, 7.481762856}}, {QStringLiteral("25R"), {46.506530117, 7.518488801}},
    {QStringLiteral("07R"), {46.495457775, 7.489665808}}, {QStringLiteral("25L"), {46.502840973, 7.519045644}},
    {QStringLiteral("16"), {46.508096329, 7.497394176}},  {QStringLiteral("34"), {46.491189322, 7.506304658}},
};
// The first landmark is the reference point, which every Drawn below puts at the page centre
// 297.5,430 (412,297.5 on the rotated page).
const std::vector<GeoPosition> Landmarks = {{46.5, 7.5}, {46.511692344, 7.523453965}, {46.488302865, 7.476556122}};

// XONE: one runway 10/28 of 2100 m.
const std::vector<AirportRunways::End> OneRunway = {{QStringLiteral("10"), {46.500359099, 7.486972735}},
                                                    {QStringLiteral("28"), {46.498712453, 7.514225458}}};

// Where a chart at 1:20,000 draws the six ends of XPLA and its three landmarks, in page points as
// shown: north up; north to the right; turned 25 degrees; north up on a page with /Rotate 90.
using Drawn = std::array<QPointF, 9>;
// Entries 0 to 5 follow the order of ThreeRunways, and entries 6 to 8 follow the order of
// Landmarks. At 1:20,000 a minute of latitude is about 262.6 points: the second landmark lies
// 0.7015 minutes north of the reference point, so its y is 430 - 184.252 = 245.748.
const Drawn NorthUp = {{{99.075, 472.520},
                        {498.629, 327.094},
                        {185.057, 501.556},
                        {504.701, 385.215},
                        {269.154, 302.441},
                        {366.104, 568.811},
                        {297.500, 430.000},
                        {552.618, 245.748},
                        {42.382, 614.252}}};
// NorthUp given a quarter turn: north runs to the right and east runs downwards. The second
// landmark's offset from the centre, (255.118, -184.252) in NorthUp, becomes (184.252, 255.118)
// here.
const Drawn NorthRight = {{{254.980, 231.575},
                           {400.406, 631.129},
                           {225.944, 317.557},
                           {342.285, 637.201},
                           {425.059, 401.654},
                           {158.689, 498.604},
                           {297.500, 430.000},
                           {481.752, 685.118},
                           {113.248, 174.882}}};
// Every point keeps its distance from the centre: the second landmark lies 314.7 points from it
// here, as it does in NorthUp.
const Drawn Turned = {{{135.635, 552.394},
                       {436.295, 251.734},
                       {225.833, 542.372},
                       {466.361, 301.844},
                       {217.901, 326.372},
                       {418.340, 526.812},
                       {297.500, 430.000},
                       {450.847, 155.193},
                       {144.153, 704.807}}};
// NorthUp as shown on a page rotated by 90 degrees, which is 842 points wide. A point (x, y) of
// NorthUp is shown at (842 - y, x), so (99.075, 472.520) appears at (369.480, 99.075).
const Drawn RotatedPage = {{{369.480, 99.075},
                            {514.906, 498.629},
                            {340.444, 185.057},
                            {456.785, 504.701},
                            {539.559, 269.154},
                            {273.189, 366.104},
                            {412.000, 297.500},
                            {596.252, 552.618},
                            {227.748, 42.382}}};

// Another airport drawn at the same scale: 04/22 of 2800 m crossing 09/27 of 2300 m.
const std::array<QPointF, 4> OtherAirport = {
    {{113.248, 585.906}, {368.339, 281.900}, {141.594, 387.480}, {467.579, 387.480}}};
// XONE's runway at the same scale.
const std::array<QPointF, 2> OneDrawn = {{{155.768, 424.331}, {452.273, 450.272}}};

// A chart view a page fills the width of; the placement must hold to 1.5 of its pixels.
constexpr double FitWidthPixels = 800;
constexpr double HeldToPixels = 1.5;

// Every airport in these tests is built with the reference point 46.5,7.5, whatever its code.
AirportRunways airport(const QString& code, const std::vector<AirportRunways::End>& ends) {
    return AirportRunways::fromEnds(code, {46.5, 7.5}, ends);
}

// Consecutive ends 0-1, 2-3 and 4-5 of drawn make the three runways, numbered with XPLA's idents
// unless numbered is false. The landmarks at 6 to 8 are not drawn, and the sheet keeps its default
// clutter and has no graticule.
SketchCharts::Sheet sheetOf(Style style, const Drawn& drawn, bool numbered = true) {
    SketchCharts::Sheet sheet;
    sheet.style = style;
    for (size_t i = 0; i < 6; i += 2) {
        const QString low = numbered ? ThreeRunways[i].ident : QString();
        const QString high = numbered ? ThreeRunways[i + 1].ident : QString();
        sheet.runways.push_back({{drawn[i], drawn[i + 1]}, {low, high}});
    }
    return sheet;
}

class RunwayPlacementTest : public testing::Test {
protected:
    QString path(const QString& name) const { return m_folder.filePath(name); }

    // The first page of the PDF placed for the airport, as the georeference plugin reads it.
    PlacementResult place(const QString& pdf, const AirportRunways& runways) {
        QPdfDocument document;
        EXPECT_EQ(document.load(pdf), QPdfDocument::Error::None);
        // The first page's userToShown is handed to the drawing reader, and RotatedPage expects a
        // page with /Rotate to be placed in the coordinates it is shown in.
        const std::vector<PageGeoreference> pages = PdfGeoreference::read(pdf);
        EXPECT_FALSE(pages.empty());
        const std::optional<PdfPageDrawing> drawing =
            PdfPageDrawing::read(document, 0, pages.front().userToShown, [&runways](const QStringList& pieces) {
                return DrawingPlacement::wantedText(pieces, runways);
            });
        EXPECT_TRUE(drawing);
        // Saved for expectPlacedAt's tolerance, so place must run before expectPlacedAt.
        m_pageWidth = document.pagePointSize(0).width();
        return DrawingPlacement::place(drawing->picture(), drawing->texts(), runways);
    }

    void expectPlacedAt(const PlacementResult& result, const std::vector<GeoPosition>& positions,
                        const std::vector<QPointF>& drawn) {
        ASSERT_TRUE(result.placed()) << result.summary.toStdString();
        // On an A4 page this is 1.116 points. positions and drawn are paired by index.
        const double held = HeldToPixels * m_pageWidth / FitWidthPixels;
        for (size_t i = 0; i < positions.size(); ++i) {
            // toPage may give no point, which fails the test for that position.
            const std::optional<QPointF> page = result.transform->toPage(positions[i]);
            ASSERT_TRUE(page);
            EXPECT_NEAR(page->x(), drawn[i].x(), held) << "point " << i;
            EXPECT_NEAR(page->y(), drawn[i].y(), held) << "point " << i;
        }
    }

    QTemporaryDir m_folder;
    double m_pageWidth = 0;
};

// The six runway ends, then the three landmarks: the same order as a Drawn, so index i in both
// lists names the same point.
std::vector<GeoPosition> xplaPoints() {
    std::vector<GeoPosition> points;
    for (const AirportRunways::End& end : ThreeRunways) {
        points.push_back(end.position);
    }
    points.insert(points.end(), Landmarks.begin(), Landmarks.end());
    return points;
}

// One drawing style, the points its runways are drawn at, and the angle given to the sheet's north
// arrow.
struct StyleCase {
    const char* name;
    Style style;
    Drawn drawn;
    double northArrow;
};

class StylePlacementTest : public RunwayPlacementTest, public testing::WithParamInterface<StyleCase> {};

// All three runways are found, which gives six matched points, two ends per runway. The first
// point is named after 07L because 07L is the first end in ThreeRunways, and each point's residual
// must stay under 30.
TEST_P(StylePlacementTest, PlacesThePageWhereItsRunwaysAreDrawn) {
    const StyleCase& style = GetParam();
    SketchCharts::Sheet sheet = sheetOf(style.style, style.drawn);
    sheet.northArrow = style.northArrow;
    SketchCharts::writeAerodrome(path(QStringLiteral("chart.pdf")), sheet);
    const PlacementResult result =
        place(path(QStringLiteral("chart.pdf")), airport(QStringLiteral("XPLA"), ThreeRunways));
    expectPlacedAt(result, xplaPoints(), {style.drawn.begin(), style.drawn.end()});
    EXPECT_EQ(result.summary.toStdString(), "runways: 3 of 3 found");
    ASSERT_EQ(result.points.size(), 6u);
    EXPECT_EQ(result.points[0].name, QStringLiteral("RWY 07L"));
    for (const MatchedPoint& point : result.points) {
        EXPECT_LT(point.residual, 30) << point.name.toStdString();
    }
}

// The lambda names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Styles, StylePlacementTest,
                         testing::Values(StyleCase{"filled_north_up", Style::Filled, NorthUp, 0},
                                         StyleCase{"outlined_north_to_the_right", Style::Outlined, NorthRight, -90},
                                         StyleCase{"stroked_turned_25_degrees", Style::Stroked, Turned, -25}),
                         [](const testing::TestParamInfo<StyleCase>& row) { return std::string(row.param.name); });

TEST_F(RunwayPlacementTest, PlacesAPageTurnedByItsRotate) {
    SketchCharts::writeAerodrome(path(QStringLiteral("upright.pdf")), sheetOf(Style::Filled, NorthUp));
    // qpdf --rotate=+90 writes a copy whose page carries /Rotate 90. execute returns the tool's
    // exit code, so a missing or failing qpdf fails the test here.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--rotate=+90"), path(QStringLiteral("upright.pdf")),
                                                   path(QStringLiteral("turned.pdf"))}),
        0);
    const PlacementResult result =
        place(path(QStringLiteral("turned.pdf")), airport(QStringLiteral("XPLA"), ThreeRunways));
    expectPlacedAt(result, xplaPoints(), {RotatedPage.begin(), RotatedPage.end()});
}

// The scan is an image with no text, yet the page must still be placed at the NorthUp points.
TEST_F(RunwayPlacementTest, PlacesAScannedPage) {
    SketchCharts::writeAerodrome(path(QStringLiteral("vector.pdf")), sheetOf(Style::Filled, NorthUp));
    ASSERT_TRUE(SketchCharts::writeScan(path(QStringLiteral("vector.pdf")), path(QStringLiteral("scan.pdf"))));
    const PlacementResult result =
        place(path(QStringLiteral("scan.pdf")), airport(QStringLiteral("XPLA"), ThreeRunways));
    expectPlacedAt(result, xplaPoints(), {NorthUp.begin(), NorthUp.end()});
}

TEST_F(RunwayPlacementTest, PlacesThePageByItsMainDrawingNotItsInset) {
    SketchCharts::Sheet sheet = sheetOf(Style::Filled, NorthUp);
    // The crossing of 16/34 with 07L/25R, twice as large, in a box below the drawing.
    sheet.inset = SketchCharts::Inset{QRectF(40, 640, 300, 170), {300, 390}, 2};
    // The inset box, x 40 to 340 and y 640 to 810, shows the page around 300,390 at twice the
    // size. The expected points are those of the main drawing alone.
    SketchCharts::writeAerodrome(path(QStringLiteral("inset.pdf")), sheet);
    const PlacementResult result =
        place(path(QStringLiteral("inset.pdf")), airport(QStringLiteral("XPLA"), ThreeRunways));
    expectPlacedAt(result, xplaPoints(), {NorthUp.begin(), NorthUp.end()});
}

TEST_F(RunwayPlacementTest, LeavesOutARunwayTheDataGiveOtherwiseThanTheDrawing) {
    SketchCharts::writeAerodrome(path(QStringLiteral("chart.pdf")), sheetOf(Style::Filled, NorthUp));
    // 34's end 330 m further south than drawn, as if 16/34 had been lengthened since.
    std::vector<AirportRunways::End> ends = ThreeRunways;
    // At about 111 km a degree this is roughly 333 m, far beyond the tolerance. 16/34 is left out,
    // and the remaining four matched points, two ends each of the other runways, still place every
    // point of the chart.
    ends[5].position.latitude -= 0.003;
    const PlacementResult result = place(path(QStringLiteral("chart.pdf")), airport(QStringLiteral("XPLA"), ends));
    expectPlacedAt(result, xplaPoints(), {NorthUp.begin(), NorthUp.end()});
    EXPECT_EQ(result.summary.toStdString(), "runways: 2 of 3 found");
    EXPECT_EQ(result.points.size(), 4u);
}

// A single runway gives only two points. Its printed numbers 10 and 28 tell which end is which;
// the refusal case one_runway_without_its_numbers expects the page to be refused when they are
// missing.
TEST_F(RunwayPlacementTest, PlacesAOneRunwayAirportByTheNumbersAtItsEnds) {
    SketchCharts::Sheet sheet;
    sheet.runways = {{OneDrawn, {QStringLiteral("10"), QStringLiteral("28")}}};
    SketchCharts::writeAerodrome(path(QStringLiteral("one.pdf")), sheet);
    const PlacementResult result = place(path(QStringLiteral("one.pdf")), airport(QStringLiteral("XONE"), OneRunway));
    expectPlacedAt(result, {OneRunway[0].position, OneRunway[1].position}, {OneDrawn.begin(), OneDrawn.end()});
}

TEST_F(RunwayPlacementTest, KeepsThePlacementAndTakesItFromTheCacheOnTheNextRead) {
    const QString chart = path(QStringLiteral("chart.pdf"));
    const QString cache = path(QStringLiteral("cache"));
    SketchCharts::writeAerodrome(chart, sheetOf(Style::Filled, NorthUp));
    const AirportRunways xpla = airport(QStringLiteral("XPLA"), ThreeRunways);
    // readChart gives a georeference for each page. complete fills in page 0 from its drawing and
    // writes the result into the cache folder.
    ChartGeoreference first = PdfGeoreference::readChart(chart);
    DrawingGeoreference::complete(first, chart, xpla, cache);
    ASSERT_EQ(first.page(0).source, PageGeoreference::Source::Runways);
    EXPECT_EQ(first.page(0).drawing.toStdString(), "runways: 3 of 3 found");

    // The kept summary, changed, is what the next read tells: it does not place the page again.
    const QStringList kept = QDir(cache).entryList(QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    QFile file(QDir(cache).filePath(kept.front()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("summary runways: 3 of 3 found\n"));
    text.replace("summary runways: 3 of 3 found\n", "summary kept\n");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    ChartGeoreference second = PdfGeoreference::readChart(chart);
    DrawingGeoreference::complete(second, chart, xpla, cache);
    EXPECT_EQ(second.page(0).drawing.toStdString(), "kept");
    // The placement read back from the cache still puts 25R within a point of where NorthUp draws
    // it.
    const std::vector<Placement> placed = second.place(0, ThreeRunways[1].position);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed.front().page.x(), NorthUp[1].x(), 1);
    EXPECT_NEAR(placed.front().page.y(), NorthUp[1].y(), 1);
}

TEST_F(RunwayPlacementTest, PlacesTheFirstThirtyPagesOfALongFileOnly) {
    const QString chart = path(QStringLiteral("long.pdf"));
    {
        // QPdfWriter starts with one page and newPage adds 30 more, giving 31 empty pages. Leaving
        // the block destroys the painter and then the writer, which finishes the file before it is
        // read.
        QPdfWriter writer(chart);
        writer.setResolution(72);
        QPainter painter(&writer);
        for (int page = 1; page < 31; ++page) {
            writer.newPage();
        }
    }
    ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    ASSERT_EQ(georeference.pageCount(), 31);
    DrawingGeoreference::complete(georeference, chart, airport(QStringLiteral("XPLA"), ThreeRunways),
                                  path(QStringLiteral("cache")));
    // Index 29 is the thirtieth page and the last one tried; nothing is drawn on it, so it finds 0
    // of 3. Index 30 is left untried and unplaced.
    EXPECT_TRUE(georeference.page(29).drawing.startsWith(QStringLiteral("runways: 0 of 3 found")))
        << georeference.page(29).drawing.toStdString();
    EXPECT_EQ(georeference.page(30).drawing.toStdString(),
              "not tried: the first 30 pages without a georeference are placed by their drawing");
    EXPECT_EQ(georeference.page(30).source, PageGeoreference::Source::None);
}

TEST_F(RunwayPlacementTest, AGeoreferenceByHandWinsOverThePagesDrawing) {
    const QString chart = path(QStringLiteral("chart.pdf"));
    SketchCharts::writeAerodrome(chart, sheetOf(Style::Filled, NorthUp));
    // Two points a little off where the drawing places them; their positions are kept to about a
    // centimetre (0.0005 point).
    ASSERT_TRUE(
        HandGeoreference::setPage(HandGeoreference::sidecarPath(chart), 0,
                                  {{{100, 470}, ThreeRunways[0].position}, {{500, 330}, ThreeRunways[1].position}}));
    ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    DrawingGeoreference::complete(georeference, chart, airport(QStringLiteral("XPLA"), ThreeRunways),
                                  path(QStringLiteral("cache")));
    EXPECT_EQ(georeference.page(0).source, PageGeoreference::Source::ByHand);
    // With a hand georeference the page is not placed by its drawing, so its drawing summary stays
    // empty.
    EXPECT_TRUE(georeference.page(0).drawing.isEmpty());
    const std::vector<Placement> placed = georeference.place(0, ThreeRunways[0].position);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_NEAR(placed.front().page.x(), 100, 0.01);
    EXPECT_NEAR(placed.front().page.y(), 470, 0.01);
}

// The graticule of the north-up chart at 1:20,000: the page's y of 46°29' to 46°31' and the x of
// 7°29' and 7°30'.
const std::vector<double> LatitudeLines = {692.585, 430.000, 167.415};
const std::vector<double> LongitudeLines = {116.171, 297.500};

struct GraticuleCase {
    const char* name;
    // Minutes added to each latitude label: a graticule printed for another place.
    int shift;
    bool placed;
    const char* summary;
};

class RunwaysAndGraticuleTest : public RunwayPlacementTest, public testing::WithParamInterface<GraticuleCase> {};

TEST_P(RunwaysAndGraticuleTest, PlacesThePageOnlyWhereTheyAgree) {
    const GraticuleCase& row = GetParam();
    SketchCharts::Sheet sheet = sheetOf(Style::Filled, NorthUp);
    for (size_t i = 0; i < LatitudeLines.size(); ++i) {
        // Both ends of each line carry the same label, giving 3 × 2 + 2 × 2 = 10 labels. A shift
        // of 1 moves every latitude label a minute north, about 262.6 points away from where the
        // runways place the page.
        const QString label = QStringLiteral("46°%1'N").arg(29 + int(i) + row.shift);
        sheet.latitudes.push_back({LatitudeLines[i], {label, label}});
    }
    for (size_t i = 0; i < LongitudeLines.size(); ++i) {
        const QString label = QStringLiteral("007°%1'E").arg(29 + int(i));
        sheet.longitudes.push_back({LongitudeLines[i], {label, label}});
    }
    SketchCharts::writeAerodrome(path(QStringLiteral("chart.pdf")), sheet);
    const PlacementResult result =
        place(path(QStringLiteral("chart.pdf")), airport(QStringLiteral("XPLA"), ThreeRunways));
    EXPECT_EQ(result.placed(), row.placed);
    // The summary gives the runways first and then the graticule. Only its start is compared,
    // because the refusal's wording continues past the row's text.
    EXPECT_TRUE(result.summary.startsWith(QString::fromUtf8(row.summary))) << result.summary.toStdString();
    if (row.placed) {
        // When the two agree, the placement's source stays Runways.
        EXPECT_EQ(result.source, PlacementResult::Source::Runways);
        expectPlacedAt(result, xplaPoints(), {NorthUp.begin(), NorthUp.end()});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Graticules, RunwaysAndGraticuleTest,
    testing::Values(GraticuleCase{"agreeing", 0, true, "runways: 3 of 3 found"},
                    GraticuleCase{"printed_for_a_place_a_minute_north", 1, false,
                                  "runways: 3 of 3 found; graticule: 10 labels, 3 latitudes and 2 longitudes, but "
                                  "the two lie "}),
    [](const testing::TestParamInfo<GraticuleCase>& row) { return std::string(row.param.name); });

struct Refusal {
    const char* name;
    // The chart: 0 XPLA, 1 another airport, 2 a letter, 3 XONE without its numbers.
    int chart;
    // The airport data: 0 XPLA, 1 XPLA with 07L/25R and a runway the chart does not draw, 2 XONE.
    int data;
    // The whole summary expected, compared exactly.
    const char* summary;
};

class RefusalTest : public RunwayPlacementTest, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusalTest, LeavesThePageUnplacedAndSaysWhy) {
    const Refusal& refusal = GetParam();
    const QString chart = path(QStringLiteral("chart.pdf"));
    SketchCharts::Sheet sheet;
    // Chart 2 needs no sheet, because a letter is written instead further down.
    switch (refusal.chart) {
    case 0:
        sheet = sheetOf(Style::Filled, NorthUp);
        break;
    case 1:
        sheet.runways = {{{OtherAirport[0], OtherAirport[1]}, {QStringLiteral("04"), QStringLiteral("22")}},
                         {{OtherAirport[2], OtherAirport[3]}, {QStringLiteral("09"), QStringLiteral("27")}}};
        break;
    case 3:
        // XONE's runway, drawn with both of its numbers empty.
        sheet.runways = {{OneDrawn, {}}};
        break;
    }
    if (refusal.chart == 2) {
        SketchCharts::writeLetter(chart);
    } else {
        SketchCharts::writeAerodrome(chart, sheet);
    }
    // Data 1 keeps 07L/25R and adds 12/30, which no chart draws, so on the XPLA chart only one of
    // its two runways can be found.
    std::vector<AirportRunways::End> ends = refusal.data == 2 ? OneRunway : ThreeRunways;
    if (refusal.data == 1) {
        ends = {ThreeRunways[0],
                ThreeRunways[1],
                {QStringLiteral("12"), {46.503, 7.49}},
                {QStringLiteral("30"), {46.497, 7.51}}};
    }
    // The code passed is always XPLA, even for XONE's ends; none of the expected summaries name
    // it.
    const PlacementResult result = place(chart, airport(QStringLiteral("XPLA"), ends));
    EXPECT_FALSE(result.placed());
    EXPECT_EQ(result.summary.toStdString(), refusal.summary);
}

// No sheet here has grid lines, so every summary ends with the graticule's 0 latitudes and 0
// longitudes.
INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusalTest,
    testing::Values(Refusal{"another_airports_chart", 1, 0,
                            "runways: 1 of 3 found; graticule: 0 latitudes and 0 longitudes printed"},
                    Refusal{"the_data_hold_one_drawn_runway_of_two", 0, 1,
                            "runways: 1 of 2 found; graticule: 0 latitudes and 0 longitudes printed"},
                    Refusal{"a_plain_document", 2, 0,
                            "runways: 0 of 3 found; graticule: 0 latitudes and 0 longitudes printed"},
                    Refusal{"one_runway_without_its_numbers", 3, 2,
                            "runways: the airport's one runway is not found with its numbers at its ends; "
                            "graticule: 0 latitudes and 0 longitudes printed"}),
    [](const testing::TestParamInfo<Refusal>& row) { return std::string(row.param.name); });

} // namespace
