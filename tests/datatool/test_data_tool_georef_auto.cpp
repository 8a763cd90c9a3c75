// skyfolio-data georef --auto: how a chart's pages are placed by their drawing, over a chart the
// tests draw and the airport's record in airports.txt; nothing is written.
#include "tests/datatool/QtPrinters.h"
#include "tests/datatool/RunDataTool.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/unit/placement/SketchCharts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// XPLA, the airport of the placement tests, its runway ends to a thousandth of a minute, and where
// its chart at 1:20,000 draws them, north up.
const QByteArray Record = "A|XPLA|Placement Test|E007 30.0|N46 30.0|1416 FT|XA\r\n"
                          "07L|ASPHALT|3000 M|45 M|||||E007 28.906|N46 29.838|0 M|\r\n"
                          "25R|ASPHALT|3000 M|45 M|||||E007 31.109|N46 30.392|0 M|\r\n"
                          "07R|ASPHALT|2400 M|45 M|||||E007 29.380|N46 29.727|0 M|\r\n"
                          "25L|ASPHALT|2400 M|45 M|||||E007 31.143|N46 30.170|0 M|\r\n"
                          "16|ASPHALT|2000 M|45 M|||||E007 29.844|N46 30.486|0 M|\r\n"
                          "34|ASPHALT|2000 M|45 M|||||E007 30.378|N46 29.471|0 M|\r\n"
                          "\r\n";
// Each runway is drawn as a pair of page points, the two ends in the same order as the two
// designators paired with them.
const std::vector<SketchCharts::RunwaySketch> Drawn = {
    {{{{99.075, 472.520}, {498.629, 327.094}}}, {QStringLiteral("07L"), QStringLiteral("25R")}},
    {{{{185.057, 501.556}, {504.701, 385.215}}}, {QStringLiteral("07R"), QStringLiteral("25L")}},
    {{{{269.154, 302.441}, {366.104, 568.811}}}, {QStringLiteral("16"), QStringLiteral("34")}}};

// Each test writes XPLA's record into airports.txt and makes its chart folder; the chart itself is
// drawn by the test.
class GeorefAuto : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Airports/XPLA")));
        QFile data(m_dir.filePath("airports.txt"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(Record);
    }

    int run(const QStringList& arguments) { return runDataTool(m_folder, arguments, m_out, m_err); }

    QTemporaryDir m_dir;
    DataFolder m_folder{m_dir.path(), DataFolder::Rule::Variable, m_dir.filePath("user/skyfolio")};
    // The aerodrome chart of XPLA.
    QString m_chart = m_dir.filePath("Airports/XPLA/ADPLA2-1.PDF");
    QString m_out;
    QString m_err;
};

// With all three runways drawn, --auto places page 1 and prints each runway end. The snapshot
// comparison proves nothing was written.
TEST_F(GeorefAuto, ShowsThePagePlacedByItsRunwaysAndWritesNothing) {
    SketchCharts::Sheet sheet;
    sheet.runways = Drawn;
    SketchCharts::writeAerodrome(m_chart, sheet);
    const QStringList before = folderSnapshot(m_dir.path());
    ASSERT_EQ(run({"georef", "XPLA", "aerodrome-chart", "--auto"}), DataTool::Clean) << m_err.toStdString();
    const QStringList lines = m_out.split(u'\n');
    // There are ten items because the output ends with a newline: the runway count line, the
    // placement line, six runway-end lines, "nothing written", and an empty last item from
    // split().
    ASSERT_EQ(lines.size(), 10) << m_out.toStdString();
    EXPECT_EQ(lines[0], "georef: XPLA has 3 runways in " + m_dir.filePath("airports.txt"));
    // Where the page is placed, to the 1.5 pixels the placement tests hold it to, is their business.
    EXPECT_TRUE(lines[1].startsWith("georef: " + m_chart +
                                    " page 1: placed from its runways (runways: 3 of 3 found), about 1:"))
        << lines[1].toStdString();
    // Runway ends are listed in the record's order, from 07L down to 34, with the position shown
    // latitude first, although the record stores the longitude first.
    EXPECT_TRUE(lines[2].startsWith("  RWY 07L  ") && lines[2].contains("  N46 29.838 E007 28.906  residual "))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[7].startsWith("  RWY 34  ") && lines[7].contains("  N46 29.471 E007 30.378  residual "))
        << lines[7].toStdString();
    EXPECT_EQ(lines[8], "georef: nothing written");
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);
}

// Only one of the three runways is drawn, and the page has no printed graticule, so the page is
// not placed. The reason is reported with a clean exit. The category "2" picks the same ADPLA2
// chart as "aerodrome-chart".
TEST_F(GeorefAuto, ShowsWhyAPageIsNotPlaced) {
    SketchCharts::Sheet sheet;
    sheet.runways = {Drawn.front()};
    SketchCharts::writeAerodrome(m_chart, sheet);
    ASSERT_EQ(run({"georef", "XPLA", "2", "--auto", "--page", "1"}), DataTool::Clean) << m_err.toStdString();
    EXPECT_EQ(m_out, "georef: XPLA has 3 runways in " + m_dir.filePath("airports.txt") + "\ngeoref: " + m_chart +
                         " page 1: not placed: runways: 1 of 3 found; graticule: 0 latitudes and 0 longitudes "
                         "printed\ngeoref: nothing written\n");
}

// The chart exists but airports.txt has no XONE record, and --auto fails with an error naming the
// data file.
TEST_F(GeorefAuto, RefusesAnAirportMissingFromTheData) {
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Airports/XONE")));
    SketchCharts::writeAerodrome(m_dir.filePath("Airports/XONE/ADPNE2-1.PDF"), {});
    EXPECT_EQ(run({"georef", "XONE", "2", "--auto"}), DataTool::Failed);
    EXPECT_EQ(m_err, "skyfolio-data: " + m_dir.filePath("airports.txt") + ": no record of XONE\n");
}

} // namespace
