// Pages placed by their graticule: the labels as charts print them, and a chart of no runways
// placed by the latitudes and longitudes along its frame.
#include "SketchCharts.h"

#include "charts/geo/PdfGeoreference.h"
#include "charts/geo/placement/DrawingPlacement.h"
#include "charts/geo/placement/GraticuleLabel.h"
#include "charts/qt/geo/PdfPageDrawing.h"

#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Axis = GraticuleLabel::Axis;

// One parse case: the text, whether it should parse at all, and for those that do the axis and the
// signed degrees, south and west coming out negative (071°00'W gives -71).
struct LabelCase {
    const char* text;
    bool label;
    Axis axis;
    double degrees;
};

class GraticuleLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(GraticuleLabelTest, ReadsTheLabelsChartsPrint) {
    const LabelCase& row = GetParam();
    // The rows hold UTF-8 degree signs and typographic apostrophes, so the text is decoded as
    // UTF-8 before it is parsed.
    const std::optional<GraticuleLabel> label = GraticuleLabel::parse(QString::fromUtf8(row.text));
    ASSERT_EQ(label.has_value(), row.label);
    // Axis and degrees are checked only for rows that expect a label; a refused row ends at the
    // has_value check.
    if (row.label) {
        EXPECT_EQ(label->axis, row.axis);
        EXPECT_NEAR(label->degrees, row.degrees, 1e-9);
    }
}

// Degrees, minutes and seconds add as d + m/60 + s/3600: 37°38'30"N is 37 + 0.6333 + 0.00833 =
// 37.641667, and E012 14.0 is 12 + 14/60 = 12.233333. The hemisphere letter may lead, trail or be
// lower case, and a minute mark with no letter (122 24’) still parses but with Axis::Unknown. The
// refused rows are a frequency, a runway, latitude 91, longitude 181, 75 minutes, two hemisphere
// letters, a height, two bare numbers and the empty string.
INSTANTIATE_TEST_SUITE_P(
    Labels, GraticuleLabelTest,
    testing::Values(LabelCase{"42°23'N", true, Axis::Latitude, 42.383333333333333},
                    LabelCase{"N41 48", true, Axis::Latitude, 41.8}, LabelCase{"071°00'W", true, Axis::Longitude, -71},
                    LabelCase{"E012 14.0", true, Axis::Longitude, 12.233333333333333},
                    LabelCase{"37°38'30\"N", true, Axis::Latitude, 37.641666666666667},
                    LabelCase{"S33°56.8'", true, Axis::Latitude, -33.946666666666667},
                    LabelCase{"37 38’ N", true, Axis::Latitude, 37.633333333333333},
                    LabelCase{"w 8°33'", true, Axis::Longitude, -8.55}, LabelCase{"N47°", true, Axis::Latitude, 47},
                    LabelCase{"122 24’", true, Axis::Unknown, 122.4}, LabelCase{"118.85", false, Axis::Unknown, 0},
                    LabelCase{"RWY 28R", false, Axis::Unknown, 0}, LabelCase{"91°00'N", false, Axis::Unknown, 0},
                    LabelCase{"181°00'E", false, Axis::Unknown, 0}, LabelCase{"12°75'N", false, Axis::Unknown, 0},
                    LabelCase{"N41 48 E", false, Axis::Unknown, 0}, LabelCase{"1416 FT", false, Axis::Unknown, 0},
                    LabelCase{"41 48", false, Axis::Unknown, 0}, LabelCase{"", false, Axis::Unknown, 0}));

// A chart at 1:50,000 around N46 30 E007 30 (page 297.5,430), north up: the page's y of the
// latitudes 46°28' to 46°32' and the x of the longitudes 7°27' to 7°33'.
const std::vector<double> LatitudeLines = {640.068, 535.034, 430.000, 324.966, 219.932};
const std::vector<double> LongitudeLines = {79.905, 152.437, 224.968, 297.500, 370.032, 442.563, 515.095};
// The frame spans x 60 to 535 and y 190 to 670, so every line above lies inside it, and
// writeGraticule prints the labels beyond its edges.
const QRectF Frame(60, 190, 475, 480);

// Positions and where that chart draws them.
struct Drawn {
    GeoPosition position;
    QPointF page;
};
// Each check follows from the spacings: 46.53 is 1.8 minutes north of 46.5, so y = 430 - 1.8 ×
// 105.034 = 240.939, and 7.54 is 2.4 minutes east, so x = 297.5 + 2.4 × 72.532 = 471.576.
const std::vector<Drawn> Checks = {{{46.5, 7.5}, {297.5, 430}},
                                   {{46.53, 7.54}, {471.576, 240.939}},
                                   {{46.47, 7.46}, {123.424, 619.061}},
                                   {{46.52, 7.46}, {123.424, 303.959}}};

// 1.5 pixels of a view 800 pixels wide that shows the 595-point page width, which comes to about
// 1.116 points.
constexpr double HeldTo = 1.5 * 595.0 / 800;

// Each test first calls writeChart, which writes area.pdf into the fixture's own temporary folder,
// and then place, which reads that same file back.
class GraticulePlacementTest : public testing::Test {
protected:
    // latitudeShift: minutes added to every latitude label's value (a chart of another place);
    // oneEdge: latitudes labelled on the left alone, longitudes below alone.
    void writeChart(int wrongLabel = -1, int latitudeShift = 0, bool oneEdge = false) {
        std::vector<SketchCharts::GridLine> latitudes;
        for (size_t i = 0; i < LatitudeLines.size(); ++i) {
            // Line i is labelled 46°(28+i)'. wrongLabel adds 2 minutes to that one line, so
            // writeChart(1) labels the line at y 535.034 as 46°31', although 46°31' lies at y
            // 324.966.
            const int minute = 28 + int(i) + latitudeShift + (int(i) == wrongLabel ? 2 : 0);
            // The right-hand label uses the other printed form, with a space between degrees and
            // minutes; leaving it empty gives the line a single label.
            const QString right = oneEdge ? QString() : QStringLiteral("N46 %1").arg(minute);
            latitudes.push_back({LatitudeLines[i], {QStringLiteral("46°%1'N").arg(minute), right}});
        }
        std::vector<SketchCharts::GridLine> longitudes;
        for (size_t i = 0; i < LongitudeLines.size(); ++i) {
            const int minute = 27 + int(i);
            const QString top = oneEdge ? QString() : QStringLiteral("007°%1'E").arg(minute);
            // Longitude labels always carry their true minutes. The bottom label is always
            // printed, in the decimal-minute form; the top label is printed only when both edges
            // are labelled.
            longitudes.push_back({LongitudeLines[i], {top, QStringLiteral("E007 %1.0").arg(minute)}});
        }
        SketchCharts::writeGraticule(m_folder.filePath(QStringLiteral("area.pdf")), Frame, latitudes, longitudes);
    }

    PlacementResult place() {
        const QString pdf = m_folder.filePath(QStringLiteral("area.pdf"));
        QPdfDocument document;
        EXPECT_EQ(document.load(pdf), QPdfDocument::Error::None);
        // An airport of two runways near the reference point: none is drawn.
        const AirportRunways airport = AirportRunways::fromEnds(QStringLiteral("XPLA"), {46.5, 7.5},
                                                                {{QStringLiteral("09"), {46.5, 7.49}},
                                                                 {QStringLiteral("27"), {46.5, 7.51}},
                                                                 {QStringLiteral("18"), {46.505, 7.5}},
                                                                 {QStringLiteral("36"), {46.495, 7.5}}});
        // Text pieces are kept only where wantedText accepts them for this airport, so the
        // graticule's labels must pass it for the counts checked below.
        const std::optional<PdfPageDrawing> drawing = PdfPageDrawing::read(
            document, 0, PdfGeoreference::read(pdf).front().userToShown,
            [&airport](const QStringList& pieces) { return DrawingPlacement::wantedText(pieces, airport); });
        return DrawingPlacement::place(drawing->picture(), drawing->texts(), airport);
    }

    QTemporaryDir m_folder;
};

// 24 labels are both ends of 5 latitude lines and 7 longitude lines. With no runway drawn, the
// graticule is the only source the placement can use.
TEST_F(GraticulePlacementTest, PlacesAChartOfNoRunwaysByItsLabels) {
    writeChart();
    const PlacementResult result = place();
    ASSERT_TRUE(result.placed()) << result.summary.toStdString();
    EXPECT_EQ(result.source, PlacementResult::Source::Graticule);
    EXPECT_EQ(result.summary.toStdString(), "graticule: 24 labels, 5 latitudes and 7 longitudes");
    for (const Drawn& check : Checks) {
        const QPointF page = *result.transform->toPage(check.position);
        EXPECT_NEAR(page.x(), check.page.x(), HeldTo);
        EXPECT_NEAR(page.y(), check.page.y(), HeldTo);
    }
}

TEST_F(GraticulePlacementTest, PlacesAChartLabelledOnOneEdgeForEachKind) {
    // Labels along one edge alone do not show which way their lines cross the page: they are taken
    // to cross it at right angles.
    writeChart(-1, 0, true);
    const PlacementResult result = place();
    ASSERT_TRUE(result.placed()) << result.summary.toStdString();
    // Each line has one label here, so there are 5 + 7 = 12.
    EXPECT_EQ(result.summary.toStdString(), "graticule: 12 labels, 5 latitudes and 7 longitudes");
    for (const Drawn& check : Checks) {
        const QPointF page = *result.transform->toPage(check.position);
        EXPECT_NEAR(page.x(), check.page.x(), HeldTo);
        EXPECT_NEAR(page.y(), check.page.y(), HeldTo);
    }
}

// The second latitude line is labelled two minutes too far north, so its label disagrees with the
// spacing that the other four lines share.
TEST_F(GraticulePlacementTest, RefusesALabelOffTheOthers) {
    writeChart(1);
    const PlacementResult result = place();
    EXPECT_FALSE(result.placed());
    EXPECT_TRUE(result.summary.contains(QStringLiteral("off the fit of the others"))) << result.summary.toStdString();
}

// Every latitude label reads 20 minutes more, about 2100 points at 105 points a minute. The labels
// still agree with each other, but 46°30' now falls far below the page.
TEST_F(GraticulePlacementTest, RefusesAChartOfAnotherPlace) {
    writeChart(-1, 20);
    const PlacementResult result = place();
    EXPECT_FALSE(result.placed());
    EXPECT_TRUE(result.summary.endsWith(QStringLiteral("graticule: 24 labels, but the airport lies off the page")))
        << result.summary.toStdString();
}

} // namespace
