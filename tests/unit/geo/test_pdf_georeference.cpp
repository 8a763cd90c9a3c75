// The georeference of geospatial PDF files that GDAL makes at test time, checked against the
// corners that gdalinfo reads back from the same files.
#include "charts/geo/ChartGeoreference.h"
#include "charts/geo/HandGeoreference.h"
#include "charts/geo/PdfGeoreference.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Waits up to 60 s for a program found on the PATH. A timeout or a nonzero exit is only a
// non-fatal test failure, so the caller still gets whatever was printed, possibly nothing, and
// goes on.
QByteArray run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

// A grey picture of width by height pixels, which GDAL turns into a page of as many points.
QString picture(const QTemporaryDir& dir, int width, int height) {
    // The size is part of the name, so pictures of different sizes never overwrite each other,
    // while a repeated size rewrites the same file.
    const QString path = dir.filePath(QStringLiteral("picture-%1x%2.pgm").arg(width).arg(height));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // This is a binary PGM header: "P5", then width and height, then the largest grey value, 255.
    file.write(QStringLiteral("P5\n%1 %2\n255\n").arg(width).arg(height).toLatin1());
    // The cast to qsizetype happens before the multiplication, so the product is computed in the
    // wider type rather than in int.
    QByteArray pixels(qsizetype(width) * height, '\0');
    for (qsizetype i = 0; i < pixels.size(); ++i) {
        // i * 7 % 251 gives a picture of varied greys from 0 to 250 instead of a flat one.
        pixels[i] = char(i * 7 % 251);
    }
    file.write(pixels);
    return path;
}

// Each field goes to the tools: srs to -a_srs, ullr to -a_ullr, and encoding to the PDF driver's
// GEO_ENCODING. Width and height are pixels, and the page gets as many points.
struct GdalChart {
    const char* srs;
    QStringList ullr; // west north east south, in the system's units
    const char* encoding;
    int width;
    int height;
    int rotate; // degrees clockwise added with qpdf, 0 for none
    // With libqpdf: a /CropBox that cuts 20 points off the left and 10 off the bottom.
    bool cropped = false;
};

// The steps are a GeoTIFF with the given system and corners, then a PDF in the chosen encoding,
// then an optional quarter turn with qpdf into a new file. The /CropBox is set last, on the turned
// file when there is one, and the last file made is returned.
QString makeChart(const QTemporaryDir& dir, const QString& name, const GdalChart& chart) {
    const QString tif = dir.filePath(name + QStringLiteral(".tif"));
    const QString pdf = dir.filePath(name + QStringLiteral(".pdf"));
    run(QStringLiteral("gdal_translate"), QStringList{"-q", "-of", "GTiff", "-a_srs", chart.srs, "-a_ullr"} +
                                              chart.ullr + QStringList{picture(dir, chart.width, chart.height), tif});
    run(QStringLiteral("gdal_translate"),
        {"-q", "-of", "PDF", "-co", QStringLiteral("GEO_ENCODING=") + chart.encoding, tif, pdf});
    QString result = pdf;
    if (chart.rotate != 0) {
        result = dir.filePath(name + QStringLiteral("-turned.pdf"));
        run(QStringLiteral("qpdf"), {QStringLiteral("--rotate=+%1").arg(chart.rotate), pdf, result});
    }
    if (chart.cropped) {
        QPDF document;
        document.processFile(QFile::encodeName(result).constData());
        // Rectangle takes lower-left x, lower-left y, upper-right x, upper-right y. (20, 10,
        // width, height) keeps the top and right edges, so the page shown is width - 20 by height
        // - 10. The chart has a single page, hence front().
        QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle().replaceKey(
            "/CropBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(20, 10, chart.width, chart.height)));
        result = dir.filePath(name + QStringLiteral("-cropped.pdf"));
        // The writer keeps the name until it writes.
        const QByteArray fileName = QFile::encodeName(result);
        QPDFWriter writer(document, fileName.constData());
        writer.write();
    }
    return result;
}

// The corners gdalinfo reads from a file, in latitude and longitude: upper left, lower left,
// lower right, upper right.
std::vector<GeoPosition> gdalCorners(const QString& pdf) {
    // wgs84Extent is a GeoJSON polygon. coordinates[0] is its outer ring, and each point in it is
    // [longitude, latitude]. Only the first four points are used, because GeoJSON repeats the
    // first point to close the ring.
    const QJsonDocument info = QJsonDocument::fromJson(run(QStringLiteral("gdalinfo"), {"-json", pdf}));
    const QJsonArray ring =
        info.object().value("wgs84Extent").toObject().value("coordinates").toArray().at(0).toArray();
    std::vector<GeoPosition> corners;
    for (int i = 0; i < 4; ++i) {
        const QJsonArray lonLat = ring.at(i).toArray();
        // The pair is swapped into GeoPosition's order, latitude then longitude.
        corners.push_back({lonLat.at(1).toDouble(), lonLat.at(0).toDouble()});
    }
    EXPECT_EQ(corners.size(), 4u);
    return corners;
}

// The corners given to gdal_translate -a_ullr in degrees, in the order of gdalCorners.
std::vector<GeoPosition> givenCorners(const QStringList& ullr) {
    // -a_ullr order is west, north, east, south. The returned corners are north-west, south-west,
    // south-east, north-east.
    const double west = ullr[0].toDouble(), north = ullr[1].toDouble(), east = ullr[2].toDouble(),
                 south = ullr[3].toDouble();
    return {{north, west}, {south, west}, {south, east}, {north, east}};
}

// Each row names a chart, the prefix its one viewport's origin must have, and where each corner
// must land on the page as shown.
struct Row {
    const char* name;
    GdalChart chart;
    const char* origin;
    // Where gdalinfo's corners are on the page as shown: upper left, lower left, lower right, upper
    // right of the picture as gdalinfo turns it.
    QPointF corners[4];
    // gdalinfo turns the picture with the page's /Rotate, but not an ISO 32000 georeference, and
    // does not cut it to a /CropBox: for such a page the corners are those given to gdal_translate
    // (degrees), of the picture unturned and uncut.
    bool givenCorners = false;
};

// A tenth of the 1.5 screen pixels the aircraft may be off at 800 % (0.14 point).
constexpr double Exact = 0.014;

// For each row, the PDF must give one page with one viewport of the expected origin and no notes.
// Each corner must land within Exact of its expected page point, and the transform must map that
// point back within 2e-6°. A position beyond the first corner must land on no viewport.
TEST(PdfGeoreference, AgreesWithTheCornersGdalReports) {
    const QStringList zurich = {"8.5", "47.5", "8.6", "47.45"};
    const QStringList utm = {"460000", "5260000", "470000", "5255000"};
    // For the quarter-turned ISO rows the corners are of the unturned picture, and a 90° clockwise
    // turn moves a point (x, y) to (shown width - y, x). Example for the cropped and turned row:
    // the crop leaves 380 by 240 points, so the upper-left corner (-20, 0) turns to (240 - 0, -20)
    // = (240, -20). The lower-left corner (-20, 250) turns to (-10, -20). Rows whose corners come
    // from gdalinfo already list the turned picture's corners, so they start at (0, 0).
    const Row rows[] = {
        {"ISO 32000, geographic",
         {"EPSG:4326", zurich, "ISO32000", 400, 250, 0},
         "ISO 32000 viewport",
         {{0, 0}, {0, 250}, {400, 250}, {400, 0}}},
        {"OGC, geographic",
         {"EPSG:4326", zurich, "OGC_BP", 400, 250, 0},
         "OGC /LGIDict",
         {{0, 0}, {0, 250}, {400, 250}, {400, 0}}},
        {"ISO 32000, south and west",
         {"EPSG:4326", {"-70.9", "-33.3", "-70.7", "-33.5"}, "ISO32000", 300, 300, 0},
         "ISO 32000 viewport",
         {{0, 0}, {0, 300}, {300, 300}, {300, 0}}},
        {"ISO 32000, across the antimeridian",
         {"EPSG:4326", {"179.9", "-16.6", "180.1", "-16.8"}, "ISO32000", 200, 100, 0},
         "ISO 32000 viewport",
         {{0, 0}, {0, 100}, {200, 100}, {200, 0}}},
        {"OGC, across the antimeridian",
         {"EPSG:4326", {"179.9", "-16.6", "180.1", "-16.8"}, "OGC_BP", 200, 100, 0},
         "OGC /LGIDict",
         {{0, 0}, {0, 100}, {200, 100}, {200, 0}}},
        {"ISO 32000, UTM",
         {"EPSG:32632", utm, "ISO32000", 400, 200, 0},
         "ISO 32000 viewport",
         {{0, 0}, {0, 200}, {400, 200}, {400, 0}}},
        {"OGC, UTM through PROJ",
         {"EPSG:32632", utm, "OGC_BP", 400, 200, 0},
         "OGC /LGIDict",
         {{0, 0}, {0, 200}, {400, 200}, {400, 0}}},
        {"OGC, UTM south",
         {"EPSG:32719", {"330000", "6310000", "336000", "6304000"}, "OGC_BP", 300, 300, 0},
         "OGC /LGIDict",
         {{0, 0}, {0, 300}, {300, 300}, {300, 0}}},
        {"ISO 32000, page turned a quarter",
         {"EPSG:4326", zurich, "ISO32000", 400, 250, 90},
         "ISO 32000 viewport",
         {{250, 0}, {0, 0}, {0, 400}, {250, 400}},
         true},
        {"OGC, page turned a quarter",
         {"EPSG:4326", zurich, "OGC_BP", 400, 250, 90},
         "OGC /LGIDict",
         {{0, 0}, {0, 400}, {250, 400}, {250, 0}}},
        {"ISO 32000, page cropped",
         {"EPSG:4326", zurich, "ISO32000", 400, 250, 0, true},
         "ISO 32000 viewport",
         {{-20, 0}, {-20, 250}, {380, 250}, {380, 0}},
         true},
        {"OGC, page cropped and turned a quarter",
         {"EPSG:4326", zurich, "OGC_BP", 400, 250, 90, true},
         "OGC /LGIDict",
         {{240, -20}, {-10, -20}, {-10, 380}, {240, 380}},
         true},
        {"OGC, UTM, page turned three quarters",
         {"EPSG:32632", utm, "OGC_BP", 400, 200, 270},
         "OGC /LGIDict",
         {{0, 0}, {0, 400}, {200, 400}, {200, 0}}},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const Row& row : rows) {
        const QString pdf = makeChart(dir, QStringLiteral("chart%1").arg(++n), row.chart);
        // Corners come from -a_ullr when gdalinfo cannot be relied on for the page (see
        // Row::givenCorners), and from gdalinfo otherwise.
        const std::vector<GeoPosition> corners = row.givenCorners ? givenCorners(row.chart.ullr) : gdalCorners(pdf);
        QString error;
        const std::vector<PageGeoreference> pages = PdfGeoreference::read(pdf, &error);
        ASSERT_EQ(pages.size(), 1u) << row.name << ": " << error.toStdString();
        const PageGeoreference& page = pages.front();
        ASSERT_EQ(page.viewports.size(), 1u) << row.name << ": " << page.notes.join(", ").toStdString();
        // Only the start of the origin is compared, so text after the kind of georeference does
        // not matter.
        EXPECT_TRUE(page.viewports.front().origin.startsWith(QLatin1String(row.origin))) << row.name;
        EXPECT_TRUE(page.notes.isEmpty()) << row.name;
        for (int i = 0; i < 4; ++i) {
            const std::vector<Placement> placements = page.place(corners[size_t(i)]);
            ASSERT_EQ(placements.size(), 1u) << row.name << ", corner " << i;
            EXPECT_NEAR(placements.front().page.x(), row.corners[i].x(), Exact) << row.name << ", corner " << i;
            EXPECT_NEAR(placements.front().page.y(), row.corners[i].y(), Exact) << row.name << ", corner " << i;
            const GeoPosition back = page.viewports.front().transform.toPosition(row.corners[i]);
            EXPECT_NEAR(back.latitude, corners[size_t(i)].latitude, 2e-6) << row.name << ", corner " << i;
            // The longitude difference goes through LocalProjection::wrapped, because the
            // antimeridian rows give longitudes up to 180.1 and a raw difference would depend on
            // how the transform writes such longitudes.
            EXPECT_NEAR(LocalProjection::wrapped(back.longitude - corners[size_t(i)].longitude), 0, 2e-6)
                << row.name << ", corner " << i;
        }
        // Beyond a corner, away from the opposite one: on no viewport.
        const GeoPosition beyond{corners[0].latitude + (corners[0].latitude - corners[2].latitude) / 10,
                                 corners[0].longitude +
                                     LocalProjection::wrapped(corners[0].longitude - corners[2].longitude) / 10};
        EXPECT_TRUE(page.place(beyond).empty()) << row.name;
    }
}

// One position can land in several viewports of one page. Placements come back one per viewport
// that holds the position, each with its page point in y-down points.
TEST(PdfGeoreference, PlacesAPositionInEveryViewportThatShowsIt) {
    // A page of 600 by 400 points with a plan view at the left (0-400 by 0-400, 8.5-8.6 E,
    // 47.4-47.5 N) and an inset at the right (420-580 by 220-380, 8.54-8.56 E, 47.45-47.47 N), as
    // GDAL composes it; y runs up in the composition.
    QTemporaryDir dir;
    const QString composition = dir.filePath("composition.xml");
    QFile file(composition);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const auto georeferencing = [](const char* id, int x1, int y1, int x2, int y2, double west, double south,
                                   double east, double north) {
        // With EPSG:4326, dataAxisToSRSAxisMapping="2,1" makes GeoX the longitude and GeoY the
        // latitude. The four control points sit at the corners of the bounding box; %2–%5 are the
        // box and %6–%9 are west, south, east, north.
        return QStringLiteral(R"(<Georeferencing id="%1"><SRS dataAxisToSRSAxisMapping="2,1">EPSG:4326</SRS>
<BoundingBox x1="%2" y1="%3" x2="%4" y2="%5"/>
<ControlPoint x="%2" y="%3" GeoX="%6" GeoY="%7"/><ControlPoint x="%4" y="%3" GeoX="%8" GeoY="%7"/>
<ControlPoint x="%2" y="%5" GeoX="%6" GeoY="%9"/><ControlPoint x="%4" y="%5" GeoX="%8" GeoY="%9"/></Georeferencing>
)")
            .arg(QLatin1String(id))
            .arg(x1)
            .arg(y1)
            .arg(x2)
            .arg(y2)
            .arg(west)
            .arg(south)
            .arg(east)
            .arg(north);
    };
    file.write((QStringLiteral("<PDFComposition><Page><DPI>72</DPI><Width>600</Width><Height>400</Height>") +
                georeferencing("plan", 0, 0, 400, 400, 8.5, 47.4, 8.6, 47.5) +
                georeferencing("inset", 420, 220, 580, 380, 8.54, 47.45, 8.56, 47.47) +
                QStringLiteral("<Content></Content></Page></PDFComposition>"))
                   .toUtf8());
    file.close();
    const QString pdf = dir.filePath("two-views.pdf");
    // gdal_create builds the PDF from the composition file alone, with no input raster.
    run(QStringLiteral("gdal_create"), {"-q", "-co", "COMPOSITION_FILE=" + composition, pdf});

    const std::vector<PageGeoreference> pages = PdfGeoreference::read(pdf);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages.front().viewports.size(), 2u);
    const struct {
        GeoPosition position;
        std::vector<std::pair<int, QPointF>> placements;
    } rows[] = {
        {{47.46, 8.55}, {{0, {200, 160}}, {1, {500, 100}}}},
        {{47.42, 8.52}, {{0, {80, 320}}}},
        {{47.6, 8.55}, {}},
    };
    for (const auto& row : rows) {
        const std::vector<Placement> placements = pages.front().place(row.position);
        ASSERT_EQ(placements.size(), row.placements.size()) << row.position.latitude;
        for (size_t i = 0; i < placements.size(); ++i) {
            // Placements are expected in viewport order: the plan, index 0, before the inset,
            // index 1.
            EXPECT_EQ(placements[i].viewport, row.placements[i].first);
            EXPECT_NEAR(placements[i].page.x(), row.placements[i].second.x(), Exact);
            EXPECT_NEAR(placements[i].page.y(), row.placements[i].second.y(), Exact);
        }
    }
}

// A copy of a chart whose first page edit changed.
QString edited(const QTemporaryDir& dir, const QString& pdf, const std::function<void(QPDFObjectHandle)>& edit) {
    QPDF document;
    document.processFile(QFile::encodeName(pdf).constData());
    edit(QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle());
    const QString out = dir.filePath("edited.pdf");
    // The writer keeps the name until it writes.
    const QByteArray fileName = QFile::encodeName(out);
    QPDFWriter writer(document, fileName.constData());
    writer.write();
    return out;
}

QPDFObjectHandle numbers(const std::vector<double>& values) {
    std::vector<QPDFObjectHandle> items;
    for (double value : values) {
        // Each value is written as a PDF real with six decimals.
        items.push_back(QPDFObjectHandle::newReal(value, 6));
    }
    return QPDFObjectHandle::newArray(items);
}

// Numbers written as strings, as the OGC best practice writes them.
QPDFObjectHandle strings(const QStringList& values) {
    std::vector<QPDFObjectHandle> items;
    for (const QString& value : values) {
        items.push_back(QPDFObjectHandle::newString(value.toStdString()));
    }
    return QPDFObjectHandle::newArray(items);
}

// This replaces /GPTS of the first ISO 32000 viewport, the /Measure of /VP item 0. It only works
// on a page that has /VP, so it is used on the ISO charts only.
void setPoints(QPDFObjectHandle page, const std::vector<double>& gpts) {
    page.getKey("/VP").getArrayItem(0).getKey("/Measure").replaceKey("/GPTS", numbers(gpts));
}

// This only works on a page that has an /LGIDict with a /Projection, so it is used on the OGC
// charts only.
void setProjection(QPDFObjectHandle page, const char* type, const char* wkt) {
    QPDFObjectHandle projection = page.getKey("/LGIDict").getKey("/Projection");
    projection.replaceKey("/ProjectionType", QPDFObjectHandle::newString(type));
    projection.replaceKey("/WKT", QPDFObjectHandle::newString(wkt));
}

// Each edit breaks the page's single georeference. The page must still be read, with no viewports
// and exactly one note that begins with the row's text.
TEST(PdfGeoreference, LeavesOutBrokenGeoreferenceWithANote) {
    QTemporaryDir dir;
    const QStringList zurich = {"8.5", "47.5", "8.6", "47.45"};
    const QString iso = makeChart(dir, "iso", {"EPSG:4326", zurich, "ISO32000", 200, 100, 0});
    const QString ogc = makeChart(dir, "ogc", {"EPSG:4326", zurich, "OGC_BP", 200, 100, 0});
    const struct {
        const char* name;
        const QString& pdf;
        std::function<void(QPDFObjectHandle)> edit;
        const char* note;
    } rows[] = {
        {"all points at one place", iso,
         [](QPDFObjectHandle page) {
             setPoints(page, {47.5, 8.5, 47.5, 8.5, 47.5, 8.5, 47.5, 8.5});
         },
         "ISO 32000 viewport \"Layer\" left out: points 1 and 2 are at one place on the ground"},
        {"mirrored", iso,
         [](QPDFObjectHandle page) {
             setPoints(page, {47.5, 8.6, 47.45, 8.6, 47.45, 8.5, 47.5, 8.5});
         },
         "ISO 32000 viewport \"Layer\" left out: the points give a mirror image of the map"},
        {"fewer positions than page points", iso,
         [](QPDFObjectHandle page) {
             // Only two positions remain for the page points of /LPTS, so the viewport is refused.
             setPoints(page, {47.5, 8.5, 47.45, 8.5});
         },
         "ISO 32000 viewport \"Layer\" left out: its /BBox, /GPTS or /LPTS is missing or broken"},
        {"no /CTM", ogc, [](QPDFObjectHandle page) { page.getKey("/LGIDict").removeKey("/CTM"); },
         "OGC /LGIDict left out: it has neither /CTM nor /Registration"},
        {"a WKT that PROJ cannot read", ogc,
         [](QPDFObjectHandle page) { setProjection(page, "UT", "PROJCS[nonsense"); },
         "OGC /LGIDict left out: PROJ does not know the coordinate system: "},
        {"a projection with no WKT", ogc, [](QPDFObjectHandle page) { setProjection(page, "LE", ""); },
         "OGC /LGIDict left out: its projection \"LE\" has no WKT that PROJ could read"},
        {"coordinates off the earth", ogc,
         [](QPDFObjectHandle page) {
             page.getKey("/LGIDict").replaceKey("/CTM", strings({"1", "0", "0", "1", "0", "95"}));
         },
         "OGC /LGIDict left out: its coordinates are off the earth"},
    };
    for (const auto& row : rows) {
        const std::vector<PageGeoreference> pages = PdfGeoreference::read(edited(dir, row.pdf, row.edit));
        ASSERT_EQ(pages.size(), 1u) << row.name;
        EXPECT_TRUE(pages.front().viewports.empty()) << row.name;
        ASSERT_EQ(pages.front().notes.size(), 1) << row.name;
        EXPECT_TRUE(pages.front().notes.front().startsWith(QLatin1String(row.note)))
            << row.name << ": " << pages.front().notes.front().toStdString();
    }
}

// Registration points stand in for /CTM. Worked for (47.46, 8.58): x = (8.58 - 8.5) / 0.1 × 400 =
// 320, and y up = (47.46 - 47.45) / 0.05 × 250 = 50, so page y = 250 - 50 = 200.
TEST(PdfGeoreference, ReadsTheRegistrationPointsOfAnLgiDictWithoutCtm) {
    // The OGC chart of 400 by 250 points over 8.5-8.6 E, 47.45-47.5 N, its /CTM replaced by three
    // registration points (page x, y up, then longitude and latitude).
    QTemporaryDir dir;
    const QString ogc = makeChart(dir, "ogc", {"EPSG:4326", {"8.5", "47.5", "8.6", "47.45"}, "OGC_BP", 400, 250, 0});
    const QString pdf = edited(dir, ogc, [](QPDFObjectHandle page) {
        QPDFObjectHandle lgi = page.getKey("/LGIDict");
        lgi.removeKey("/CTM");
        lgi.replaceKey("/Registration", QPDFObjectHandle::newArray({strings({"0", "0", "8.5", "47.45"}),
                                                                    strings({"400", "0", "8.6", "47.45"}),
                                                                    strings({"0", "250", "8.5", "47.5"})}));
    });
    const std::vector<PageGeoreference> pages = PdfGeoreference::read(pdf);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages.front().viewports.size(), 1u) << pages.front().notes.join(", ").toStdString();
    const std::vector<Placement> placements = pages.front().place({47.46, 8.58});
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NEAR(placements.front().page.x(), 320, Exact);
    EXPECT_NEAR(placements.front().page.y(), 200, Exact);
}

// A PDF without a georeference gives its page with no viewports and no notes, because a missing
// georeference is not reported. Its size is 100 by 50 points, from a picture of 100 by 50 pixels.
// Bytes that merely begin like a PDF give no pages and an error.
TEST(PdfGeoreference, APlainPdfHasNoneAndAFileThatIsNoPdfAnError) {
    QTemporaryDir dir;
    const QString tif = dir.filePath("plain.tif");
    const QString plain = dir.filePath("plain.pdf");
    run(QStringLiteral("gdal_translate"), {"-q", "-of", "GTiff", picture(dir, 100, 50), tif});
    run(QStringLiteral("gdal_translate"), {"-q", "-of", "PDF", "-co", "GEO_ENCODING=NONE", tif, plain});
    QString error;
    const std::vector<PageGeoreference> pages = PdfGeoreference::read(plain, &error);
    ASSERT_EQ(pages.size(), 1u) << error.toStdString();
    EXPECT_TRUE(pages.front().viewports.empty());
    EXPECT_TRUE(pages.front().notes.isEmpty());
    EXPECT_EQ(pages.front().size, QSizeF(100, 50));

    EXPECT_TRUE(PdfGeoreference::readData("%PDF-1.4 nothing more", &error).empty());
    EXPECT_TRUE(error.startsWith("cannot be read as a PDF")) << error.toStdString();
}

TEST(ChartGeoreference, AHandGeoreferenceWinsOverThePdfsOwn) {
    QTemporaryDir dir;
    const QString pdf =
        makeChart(dir, "chart", {"EPSG:4326", {"8.5", "47.5", "8.6", "47.45"}, "ISO32000", 400, 250, 0});
    const QString chart = dir.filePath("ADPZH2-1.PDF");
    // The chart is renamed so that the sidecar path is derived from the name the chart is read
    // under.
    ASSERT_TRUE(QFile::rename(pdf, chart));
    // By hand the chart is taken to show 8.50-8.52 E across its width: five times the PDF's scale.
    ASSERT_TRUE(HandGeoreference::write(HandGeoreference::sidecarPath(chart),
                                        {{0, {{{0, 0}, {47.5, 8.5}}, {{400, 0}, {47.5, 8.52}}}}}));
    const ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    ASSERT_EQ(georeference.pageCount(), 1);
    EXPECT_EQ(georeference.page(0).source, PageGeoreference::Source::ByHand);
    ASSERT_EQ(georeference.page(0).viewports.size(), 1u);
    EXPECT_EQ(georeference.page(0).viewports.front().origin, QStringLiteral("by hand"));
    const std::vector<Placement> placements = georeference.place(0, {47.5, 8.51});
    ASSERT_EQ(placements.size(), 1u);
    EXPECT_NEAR(placements.front().page.x(), 200, Exact);
    EXPECT_NEAR(placements.front().page.y(), 0, Exact);
    // Outside the page: 8.55 E is at 1000 points.
    EXPECT_TRUE(georeference.place(0, {47.48, 8.55}).empty());

    // Without the file, the PDF's own again.
    ASSERT_TRUE(QFile::remove(HandGeoreference::sidecarPath(chart)));
    const ChartGeoreference own = PdfGeoreference::readChart(chart);
    EXPECT_EQ(own.page(0).source, PageGeoreference::Source::Pdf);
    ASSERT_EQ(own.place(0, {47.5, 8.55}).size(), 1u);
    // By the PDF's own georeference, 400 points span 0.1°, so 8.55 E lands at (8.55 - 8.5) / 0.1 ×
    // 400 = 200.
    EXPECT_NEAR(own.place(0, {47.5, 8.55}).front().page.x(), 200, Exact);
}

// In each case the OGC viewport of the PDF stays in use. A fault on one page is noted on that
// page, while a page beyond the chart or a file that cannot be parsed is noted once for the chart
// through handNote().
TEST(ChartGeoreference, AHandGeoreferenceThatCannotBeUsedLeavesThePdfsOwnWithANote) {
    QTemporaryDir dir;
    const QString pdf = makeChart(dir, "chart", {"EPSG:4326", {"8.5", "47.5", "8.6", "47.45"}, "OGC_BP", 400, 250, 0});
    const QString sidecar = HandGeoreference::sidecarPath(pdf);
    const struct {
        QByteArray text;
        const char* note;
        bool pageNote;
    } rows[] = {
        {"1 0,0 = 47.5 8.5\n", "georeference by hand left out: a georeference needs two points or more", true},
        {"1 0,0 = 47.5 8.5\n1 10,0 = 47.5 8.5\n5 0,0 = 47.5 8.5\n5 10,0 = 47.5 8.6\n",
         "the georeference by hand names page 5 of a chart of 1", false},
        {"1 0,0 = 47.5\n", "the georeference by hand is left out: line 1: \"47.5\": expected a latitude", false},
    };
    for (const auto& row : rows) {
        QFile file(sidecar);
        // Truncate makes each row replace the previous row's file completely.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(row.text);
        file.close();
        const ChartGeoreference georeference = PdfGeoreference::readChart(pdf);
        ASSERT_EQ(georeference.pageCount(), 1);
        EXPECT_NE(georeference.page(0).source, PageGeoreference::Source::ByHand) << row.text.toStdString();
        ASSERT_EQ(georeference.page(0).viewports.size(), 1u) << row.text.toStdString();
        EXPECT_EQ(georeference.page(0).viewports.front().origin, QStringLiteral("OGC /LGIDict"));
        // QStringList::value(0) gives an empty string when the page has no note, so a missing note
        // fails the check instead of crashing.
        const QString note = row.pageNote ? georeference.page(0).notes.value(0) : georeference.handNote();
        EXPECT_TRUE(note.startsWith(QLatin1String(row.note))) << note.toStdString();
    }
}

} // namespace
