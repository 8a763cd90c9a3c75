// skyfolio-data georef and the georeference lines of list, over charts that GDAL makes at test
// time (plain and geospatial) and qpdf joins.
#include "charts/ChartLibrary.h"
#include "tests/datatool/QtPrinters.h"
#include "tests/datatool/RunDataTool.h"
#include "tests/support/FolderSnapshot.h"
#include "tests/support/ReadAccessDenied.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Runs an external program, waits up to 60 seconds and asserts a zero exit code, showing the
// program's standard error on failure. A program that cannot be started also fails, through
// waitForFinished. The ASSERTs return only from this helper, so makeChart goes on to its next step
// after a failure.
void runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

// A missing file reads as "(none)" rather than an empty array, so a failed comparison shows
// plainly that there was no file.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// The page points of UTM zone 32 coordinates at 1:50,000 (gdaltransform), on a page of 450 by 450
// points.
const QString PointA = QStringLiteral("97.851,370.238=N47 26.4 E008 31.2");
// The same places are written in several accepted forms. Point B is in signed decimal degrees with
// no hemisphere letters, and Point C uses degrees, minutes and seconds with the letter after each
// coordinate.
const QString PointB = QStringLiteral("356.028,56.693=47.49 8.58");
const QString PointC = QStringLiteral("396.74,434.955=47\u00b025'48\"N 8\u00b035'24\"E");
const QString PointD = QStringLiteral("56.693,117.949=N47 28.8 E008 30.6");
// Point C 20 points to the right of its place.
const QString PointCOff = QStringLiteral("416.74,434.955=N47 25.8 E008 35.4");

// The exact opening lines of every sidecar the tool writes; tests compare a whole file to Header
// followed by its point lines.
const QByteArray Header = "# Georeference of ADPZH5-1.PDF by hand: one point a line, PAGE X,Y = LATITUDE LONGITUDE.\n"
                          "# PAGE counts from 1; X,Y are points (1/72 inch) from the top-left corner of the page as "
                          "shown, y down;\n"
                          "# the position is in degrees, north and east positive.\n";

class Georef : public testing::Test {
protected:
    // Each test starts with an LSZH chart folder, an airports.txt that is created empty (nothing
    // is written before the file closes at the end of SetUp), and a two-page chart with no
    // georeference of its own.
    void SetUp() override {
        ASSERT_TRUE(QDir().mkpath(m_dir.filePath("Airports/LSZH")));
        QFile data(m_dir.filePath("airports.txt"));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        makeChart(m_chart, "NONE", 2);
    }

    // A chart of 450 by 450 points with pages pages, georeferenced as encoding says (NONE, ISO32000,
    // OGC_BP) around Zurich.
    void makeChart(const QString& path, const char* encoding, int pages) {
        QFile picture(m_dir.filePath("picture.pgm"));
        ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
        // A binary PGM header followed by one byte per pixel for all 450 × 450 pixels: a flat grey
        // picture with nothing drawn on it.
        picture.write("P5\n450 450\n255\n" + QByteArray(450 * 450, '\x80'));
        picture.close();
        const QString tif = m_dir.filePath("picture.tif");
        const QString pdf = m_dir.filePath("picture.pdf");
        // The first step gives the picture WGS 84 coordinates: the upper-left corner is at
        // longitude 8.5, latitude 47.5, and the lower-right corner at 8.6, 47.42. The second step
        // turns it into a one-page PDF, with the encoding naming how the georeference is stored.
        runTool("gdal_translate", {"-q", "-of", "GTiff", "-a_srs", "EPSG:4326", "-a_ullr", "8.5", "47.5", "8.6",
                                   "47.42", picture.fileName(), tif});
        runTool("gdal_translate", {"-q", "-of", "PDF", "-co", QStringLiteral("GEO_ENCODING=") + encoding, tif, pdf});
        // qpdf starts from an empty document and appends the single-page PDF once per wanted page,
        // so every page of the chart is the same.
        QStringList join = {"--empty", "--pages"};
        for (int i = 0; i < pages; ++i) {
            join << pdf;
        }
        // picture.pgm, picture.tif and picture.pdf are overwritten on each call, so makeChart can
        // be called again for further charts.
        runTool("qpdf", join + QStringList{"--", path});
    }

    int run(const QStringList& arguments) { return runDataTool(m_folder, arguments, m_out, m_err); }

    QTemporaryDir m_dir;
    // Members are initialized in declaration order, so m_dir must stay above m_folder and m_chart,
    // and m_chart must stay above m_sidecar.
    DataFolder m_folder{m_dir.path(), DataFolder::Rule::Variable, m_dir.filePath("user/skyfolio")};
    // The VISUAL AND I.A.C. chart of LSZH.
    QString m_chart = m_dir.filePath("Airports/LSZH/ADPZH5-1.PDF");
    // The sidecar sits beside the chart: the chart's full file name with .georef appended.
    QString m_sidecar = m_chart + ".georef";
    QString m_out;
    QString m_err;
};

// The code and category are matched without regard to case, and "visual" and "5" pick the same
// chart. Four points, one of them moved 20 points, give an affine fit with residuals of tens of
// metres. Three exact points give a 1:50000 fit with zero residuals.
TEST_F(Georef, WritesThePointsBesideTheChartAndShowsEachResidual) {
    ASSERT_EQ(run({"georef", "lszh", "visual", "--page", "2", PointA, PointB, PointCOff, PointD}), DataTool::Clean)
        << m_err.toStdString();
    EXPECT_EQ(m_out, "georef: " + m_chart +
                         " page 2: 4 points, an affine fit, about 1:49200\n"
                         "  point 1  97.851,370.238  N47 26.400 E008 31.200  residual 83.5 m\n"
                         "  point 2  356.028,56.693  N47 29.400 E008 34.800  residual 52.5 m\n"
                         "  point 3  416.74,434.955  N47 25.800 E008 35.400  residual 56.3 m\n"
                         "  point 4  56.693,117.949  N47 28.800 E008 30.600  residual 79.7 m\n"
                         "georef: wrote " +
                         m_sidecar + "\n");
    EXPECT_EQ(m_err, "");

    // Georeferencing page 1 keeps the page 2 points already in the sidecar.
    ASSERT_EQ(run({"georef", "LSZH", "5", "--page", "1", PointA, PointB, PointC}), DataTool::Clean);
    EXPECT_EQ(m_out, "georef: " + m_chart +
                         " page 1: 3 points, an affine fit, about 1:50000\n"
                         "  point 1  97.851,370.238  N47 26.400 E008 31.200  residual 0.0 m\n"
                         "  point 2  356.028,56.693  N47 29.400 E008 34.800  residual 0.0 m\n"
                         "  point 3  396.74,434.955  N47 25.800 E008 35.400  residual 0.0 m\n"
                         "georef: wrote " +
                         m_sidecar + "\n");
    // Positions are stored in decimal degrees to 7 places. For example, N47 26.4 is 47 + 26.4/60 =
    // 47.44, and E008 31.2 is 8 + 31.2/60 = 8.52. Lines are sorted by page, so page 1 comes first
    // although page 2 was written first.
    EXPECT_EQ(readFile(m_sidecar), Header + "1 97.851,370.238 = 47.4400000 8.5200000\n"
                                            "1 356.028,56.693 = 47.4900000 8.5800000\n"
                                            "1 396.74,434.955 = 47.4300000 8.5900000\n"
                                            "2 97.851,370.238 = 47.4400000 8.5200000\n"
                                            "2 356.028,56.693 = 47.4900000 8.5800000\n"
                                            "2 416.74,434.955 = 47.4300000 8.5900000\n"
                                            "2 56.693,117.949 = 47.4800000 8.5100000\n");
    ASSERT_EQ(run({"list", "LSZH"}), DataTool::Clean);
    EXPECT_TRUE(m_out.endsWith("  VISUAL placement: pages 1-2 by hand\n")) << m_out.toStdString();

    // Two points again on page 2, then none.
    ASSERT_EQ(run({"georef", "LSZH", "5", "--page", "2", PointA, PointB}), DataTool::Clean);
    EXPECT_TRUE(m_out.contains(" page 2: 2 points, scale, rotation and offset, about 1:50000\n"))
        << m_out.toStdString();
    // Removing one page rewrites the sidecar. Removing the last page left, below, deletes the
    // file, and list then reports both pages as not placed.
    ASSERT_EQ(run({"georef", "LSZH", "5", "--page", "2", "--remove"}), DataTool::Clean);
    EXPECT_EQ(m_out,
              "georef: " + m_chart + " page 2: the georeference by hand is removed\ngeoref: wrote " + m_sidecar + "\n");
    ASSERT_EQ(run({"georef", "LSZH", "5", "--page", "1", "--remove"}), DataTool::Clean);
    EXPECT_FALSE(QFile::exists(m_sidecar));
    ASSERT_EQ(run({"list", "LSZH"}), DataTool::Clean);
    EXPECT_TRUE(m_out.endsWith("  VISUAL placement: pages 1-2 not placed\n")) << m_out.toStdString();
}

// Every refusal prints one "skyfolio-data:" error line followed by "georef: nothing changed",
// writes nothing to standard output, and leaves the whole folder as it was.
TEST_F(Georef, RefusesAndChangesNothing) {
    const struct {
        QStringList arguments;
        QString error;
    } rows[] = {
        {{"georef", "LSZH", "5", "--page", "3", PointA, PointB}, m_chart + ": --page 3: the chart has 2 pages"},
        {{"georef", "LSZH", "5", "--page", "x", PointA, PointB}, m_chart + ": --page x: the chart has 2 pages"},
        {{"georef", "LSZH", "5", "--page", "1", PointA, "460,20=47.4 8.5"},
         "point 2: 460,20 is off page 1, which is 450 by 450 points"},
        {{"georef", "LSZH", "5", "--page", "1", PointA, "20,20=N47 27.5"},
         "point 2: \"N47 27.5\": give both coordinates a hemisphere letter, before or after each, or neither"},
        {{"georef", "LSZH", "5", "--page", "1", PointA, "20 20=47.4 8.5"},
         "point 2: \"20 20\" is not a page point X,Y in points"},
        {{"georef", "LSZH", "5", "--page", "1", PointA, "20,20=N47 26.4 E008 31.2"},
         "the points cannot georeference page 1: points 1 and 2 are at one place on the ground"},
        {{"georef", "LSZH", "5", "--page", "1", "10,10=47.5 8.5", "100,10=47.5 8.4", "10,100=47.4 8.5"},
         "the points cannot georeference page 1: the points give a mirror image of the map: are a latitude and a "
         "longitude swapped?"},
        {{"georef", "LSZH", "5", "--page", "1", PointA},
         "the points cannot georeference page 1: a georeference needs two points or more"},
        {{"georef", "LSZH", "star", "--page", "1", PointA, PointB},
         "LSZH: no chart ADPZH4-1.PDF in the chart library of " + m_dir.path()},
        {{"georef", "LSZ", "5", "--page", "1", PointA, PointB}, "\"LSZ\": the code must be 4 letters or digits"},
    };
    // The snapshot of the whole temporary folder is what proves that a refused call wrote nothing.
    const QStringList before = folderSnapshot(m_dir.path());
    for (const auto& row : rows) {
        EXPECT_EQ(run(row.arguments), DataTool::Failed) << row.arguments.join(' ').toStdString();
        EXPECT_EQ(m_err, "skyfolio-data: " + row.error + "\ngeoref: nothing changed\n");
        EXPECT_EQ(m_out, "");
    }
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);

    // Calls shaped wrongly get the command's usage instead: no --page, no category, or --remove
    // together with points.
    for (const QStringList& wrong :
         {QStringList{"georef", "LSZH", "5", PointA, PointB}, QStringList{"georef", "LSZH", "--page", "1"},
          QStringList{"georef", "LSZH", "5", "--page", "1", "--remove", PointA}}) {
        EXPECT_EQ(run(wrong), DataTool::Failed);
        EXPECT_TRUE(m_err.startsWith("skyfolio-data: georef needs CODE CATEGORY --page N")) << m_err.toStdString();
    }
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);
}

// A sidecar with one unreadable line blocks georef rather than being overwritten, and the message
// names the line, counted from 1.
TEST_F(Georef, LeavesABrokenFileAndAReadOnlyFolderAlone) {
    QFile broken(m_sidecar);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("1 10,10 = 47.5 8.5\nnonsense\n");
    broken.close();
    const QStringList before = folderSnapshot(m_dir.path());
    EXPECT_EQ(run({"georef", "LSZH", "5", "--page", "1", PointA, PointB}), DataTool::Failed);
    EXPECT_EQ(m_err, "skyfolio-data: " + m_sidecar +
                         ": line 2: expected PAGE X,Y = POSITION; mend or remove it first\ngeoref: nothing changed\n");
    EXPECT_EQ(folderSnapshot(m_dir.path()), before);
    ASSERT_TRUE(QFile::remove(m_sidecar));

    const QString folder = m_dir.filePath("Airports/LSZH");
    const QStringList empty = folderSnapshot(m_dir.path());
    const QFileDevice::Permissions permissions = QFile::permissions(folder);
    // Owner read and search but no write: the sidecar cannot be created inside the chart folder.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    int status = DataTool::Clean;
    {
        const ReadAccessDenied denied;
        if (geteuid() != 0 || denied.active()) {
            status = run({"georef", "LSZH", "5", "--page", "1", PointA, PointB});
        }
    }
    // The original permissions come back before the skip below, because GTEST_SKIP returns from
    // the test and would otherwise leave a folder that QTemporaryDir cannot remove.
    ASSERT_TRUE(QFile::setPermissions(folder, permissions));
    if (geteuid() == 0 && !ReadAccessDenied().active()) {
        GTEST_SKIP() << "root here cannot give up its right to write every folder";
    }
    EXPECT_EQ(status, DataTool::Failed);
    EXPECT_TRUE(m_err.startsWith("skyfolio-data: " + m_sidecar + ": cannot be written")) << m_err.toStdString();
    // Compared with the snapshot taken after the broken sidecar was removed, so a partly written
    // or temporary file would show up here.
    EXPECT_EQ(folderSnapshot(m_dir.path()), empty);
}

// Three charts in three categories. The STAR chart has 3 pages with an ISO 32000 georeference, the
// VISUAL chart has 2 pages with none, and the SID chart has 1 page with an OGC encoding.
TEST_F(Georef, ListTellsHowEachPageIsPlaced) {
    makeChart(m_dir.filePath("Airports/LSZH/ADPZH4-1.PDF"), "ISO32000", 3);
    makeChart(m_dir.filePath("Airports/LSZH/ADPZH6-1.PDF"), "OGC_BP", 1);
    // By hand on the second page of the ISO 32000 chart; wrong on the SID chart.
    ASSERT_EQ(run({"georef", "LSZH", "star", "--page", "2", PointA, PointB}), DataTool::Clean);
    // Points given by hand for a page whose PDF carries its own georeference are still written,
    // with a note that the hand-made one takes the place of the PDF's.
    EXPECT_TRUE(m_out.contains("georef: page 2 of the PDF carries a georeference of its own; the one by hand is used "
                               "in its place\n"))
        << m_out.toStdString();
    // A sidecar with a single point cannot georeference a page. list reports it as left out, and
    // SID page 1 keeps the PDF's own placement.
    QFile wrong(m_dir.filePath("Airports/LSZH/ADPZH6-1.PDF.georef"));
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write("1 10,10 = 47.5 8.5\n");
    wrong.close();
    ASSERT_EQ(run({"list"}), DataTool::Clean);
    // The header names the library and the rule it came from. Each category column counts the
    // pages of that category's chart, and "-" marks a category with no chart.
    EXPECT_EQ(m_out, "list: " + m_dir.filePath("Airports") +
                         " (named by SKYFOLIO_DATA)\n"
                         "CODE  DATA  CHART  OBSTACLE  STAR  VISUAL  SID  LOCAL\n"
                         "LSZH     -      -         -     3       2    1      -\n"
                         "  STAR placement: page 1 PDF, page 2 by hand, page 3 PDF\n"
                         "  VISUAL placement: pages 1-2 not placed\n"
                         "  SID placement: page 1 PDF\n"
                         "  SID georeference left out: page 1: georeference by hand left out: a georeference needs "
                         "two points or more\n");
}

} // namespace
