#include "charts/geo/GeoTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Kind = LocalProjection::Kind;
using Points = std::vector<ControlPoint>;

// Charts in UTM at 1:25,000 (8.819 m a point), upright, turned by 30 degrees, and turned by -20
// degrees and sheared by a quarter. Page points computed from gdaltransform's UTM coordinates.
const Points ZurichUpright = {
    {{275.332, 879.833}, {47.44, 8.52}}, {{791.686, 252.743}, {47.49, 8.58}},   {{873.110, 1009.267}, {47.43, 8.59}},
    {{193.016, 375.254}, {47.48, 8.51}}, {{533.141, 650.766}, {47.4583, 8.55}}, {{526.772, 570.079}, {47.4647, 8.5492}},
};
const Points ZurichTurned = {
    {{38.720, 803.213}, {47.44, 8.52}},  {{799.441, 518.314}, {47.49, 8.58}},   {{491.694, 1214.196}, {47.43, 8.59}},
    {{219.722, 325.078}, {47.48, 8.51}}, {{376.523, 733.740}, {47.4583, 8.55}}, {{411.351, 660.678}, {47.4647, 8.5492}},
};
const Points ZurichSheared = {
    {{553.656, 818.304}, {47.44, 8.52}}, {{677.074, 106.048}, {47.49, 8.58}},   {{1190.060, 724.413}, {47.43, 8.59}},
    {{185.191, 415.453}, {47.48, 8.51}}, {{663.759, 534.462}, {47.4583, 8.55}}, {{611.221, 467.719}, {47.4647, 8.5492}},
};
const Points SantiagoTurned = {
    {{-68.749, 782.705}, {-33.42, -70.82}},  {{881.929, 591.043}, {-33.37, -70.75}},
    {{607.907, 1301.884}, {-33.43, -70.74}}, {{204.726, 71.629}, {-33.36, -70.83}},
    {{329.913, 716.167}, {-33.4, -70.79}},   {{411.351, 660.678}, {-33.393, -70.7858}},
};
const Points SantiagoSheared = {
    {{477.317, 884.372}, {-33.42, -70.82}},  {{790.917, 87.749}, {-33.37, -70.75}},
    {{1336.122, 690.229}, {-33.43, -70.74}}, {{-68.403, 282.154}, {-33.36, -70.83}},
    {{622.236, 558.180}, {-33.4, -70.79}},   {{611.221, 467.719}, {-33.393, -70.7858}},
};
// Across the antimeridian (UTM zone 60 south).
const Points TaveuniUpright = {
    {{158.162, 941.417}, {-16.72, 179.93}},    {{1379.684, 206.079}, {-16.66, -179.97}},
    {{1487.322, 1086.964}, {-16.73, -179.96}}, {{50.032, 60.674}, {-16.65, 179.92}},
    {{887.963, 701.071}, {-16.7, 179.99}},     {{526.772, 570.079}, {-16.69, 179.96}},
};
const Points TaveuniSheared = {
    {{479.082, 910.983}, {-16.72, 179.93}},   {{1202.689, -134.919}, {-16.66, -179.97}},
    {{1812.057, 580.708}, {-16.73, -179.96}}, {{-130.665, 195.646}, {-16.65, 179.92}},
    {{1026.206, 456.076}, {-16.7, 179.99}},   {{611.221, 467.719}, {-16.69, 179.96}},
};

// Charts drawn linear in latitude and longitude (as GDAL draws EPSG:4326), where the fit is exact:
// x = 200 + 3000 dlon + 1500 dlat, y = 300 + 1000 dlon + 4000 dlat (dlon = lon - 8.5,
// dlat = 47.5 - lat), turned and sheared;
const Points GeographicSheared = {
    {{200, 300}, {47.5, 8.5}}, {{500, 400}, {47.5, 8.6}},   {{350, 700}, {47.4, 8.5}},
    {{650, 800}, {47.4, 8.6}}, {{425, 550}, {47.45, 8.55}}, {{290, 400}, {47.48, 8.52}},
};
// x = 2000 (lon + 70.9), y = 2000 (-33.3 - lat);
const Points GeographicSouthWest = {
    {{0, 0}, {-33.3, -70.9}},
    {{400, 0}, {-33.3, -70.7}},
    {{0, 400}, {-33.5, -70.9}},
    {{300, 300}, {-33.45, -70.75}},
};
// x = 5000 (lon - 179.8) with lon east of 180 counted on, y = 5000 (-16.6 - lat).
const Points GeographicAntimeridian = {
    {{0, 0}, {-16.6, 179.8}},        {{1500, 0}, {-16.6, -179.9}},  {{0, 1000}, {-16.8, 179.8}},
    {{1250, 500}, {-16.7, -179.95}}, {{500, 250}, {-16.65, 179.9}},
};

struct FitRow {
    const char* name;
    const Points* points;
    size_t controls; // the first this many are fitted, all are checked
    Kind kind;
    double toleranceInPoints;
};

// 0.05 point is 0.53 screen pixels at 800 %: UTM far from its central meridian, as across the
// antimeridian here, changes its scale across a chart by that much, which a similarity cannot follow.
constexpr double ConformalTolerance = 0.05;
constexpr double Exact = 1e-6;

TEST(GeoTransform, FitsPagesToPositionsBothWays) {
    const FitRow rows[] = {
        {"UTM upright, 2 points", &ZurichUpright, 2, Kind::Stereographic, ConformalTolerance},
        {"UTM turned, 2 points", &ZurichTurned, 2, Kind::Stereographic, ConformalTolerance},
        {"UTM turned, 4 points", &ZurichTurned, 4, Kind::Stereographic, ConformalTolerance},
        {"UTM sheared, 3 points", &ZurichSheared, 3, Kind::Stereographic, ConformalTolerance},
        {"UTM sheared, 4 points", &ZurichSheared, 4, Kind::Stereographic, ConformalTolerance},
        {"south-west, turned, 2 points", &SantiagoTurned, 2, Kind::Stereographic, ConformalTolerance},
        {"south-west, sheared, 3 points", &SantiagoSheared, 3, Kind::Stereographic, ConformalTolerance},
        {"antimeridian, 2 points", &TaveuniUpright, 2, Kind::Stereographic, ConformalTolerance},
        {"antimeridian, sheared, 4 points", &TaveuniSheared, 4, Kind::Stereographic, ConformalTolerance},
        {"geographic, sheared, 3 points", &GeographicSheared, 3, Kind::Equirectangular, Exact},
        {"geographic, sheared, 4 points", &GeographicSheared, 4, Kind::Equirectangular, Exact},
        {"geographic, south-west, 3 points", &GeographicSouthWest, 3, Kind::Equirectangular, Exact},
        {"geographic, antimeridian, 3 points", &GeographicAntimeridian, 3, Kind::Equirectangular, Exact},
    };
    for (const FitRow& row : rows) {
        const Points controls(row.points->begin(), row.points->begin() + qsizetype(row.controls));
        QString error;
        const std::optional<GeoTransform> transform = GeoTransform::fit(controls, row.kind, &error);
        ASSERT_TRUE(transform) << row.name << ": " << error.toStdString();
        EXPECT_EQ(transform->fitKind(), row.controls == 2 ? GeoTransform::Fit::Similarity : GeoTransform::Fit::Affine)
            << row.name;
        for (const ControlPoint& point : *row.points) {
            const std::optional<QPointF> page = transform->toPage(point.position);
            ASSERT_TRUE(page) << row.name;
            EXPECT_NEAR(page->x(), point.page.x(), row.toleranceInPoints) << row.name;
            EXPECT_NEAR(page->y(), point.page.y(), row.toleranceInPoints) << row.name;
            // Back: the same tolerance, in degrees of latitude (a point is 9 m or less here).
            const GeoPosition position = transform->toPosition(point.page);
            EXPECT_NEAR(position.latitude, point.position.latitude, row.toleranceInPoints * 1e-4) << row.name;
            EXPECT_NEAR(position.longitude, point.position.longitude, row.toleranceInPoints * 1e-4) << row.name;
        }
        EXPECT_LT(transform->largestResidual(), 0.2) << row.name;
    }
}

TEST(GeoTransform, KeepsEachPointsResidualInMetres) {
    // A parallelogram of corners, one of them 40 points off to the right: the affine fit leaves a
    // quarter of that, 10 points, at every corner, and takes a quarter into each of the corner's
    // two sides, so that x = 3200 dlon + 1700 dlat; 10 points across it are then 289.6 m on
    // WGS 84 at 47.45 degrees (worked out by hand from the radii of curvature there).
    Points points(GeographicSheared.begin(), GeographicSheared.begin() + 4);
    points[3].page.rx() += 40;
    const std::optional<GeoTransform> transform = GeoTransform::fit(points, Kind::Equirectangular);
    ASSERT_TRUE(transform);
    ASSERT_EQ(transform->residuals().size(), 4u);
    for (double residual : transform->residuals()) {
        EXPECT_NEAR(residual, 289.6, 0.1);
    }
    EXPECT_NEAR(transform->largestResidual(), 289.6, 0.1);
    EXPECT_NEAR(transform->metresPerPoint(), 27.48, 0.01);
}

TEST(GeoTransform, TellsTheDirectionOfATrueBearingOnThePage) {
    const std::optional<GeoTransform> geographic = GeoTransform::fit(GeographicSouthWest, Kind::Equirectangular);
    ASSERT_TRUE(geographic);
    // North is up, east to the right on this page.
    EXPECT_NEAR(*geographic->pageAngle({-33.4, -70.8}, 0), 0, 0.01);
    EXPECT_NEAR(*geographic->pageAngle({-33.4, -70.8}, 90), 90, 0.01);
    const std::optional<GeoTransform> turned = GeoTransform::fit(ZurichTurned, Kind::Stereographic);
    ASSERT_TRUE(turned);
    // The page is turned 30 degrees clockwise; true north is 0.33 degrees east of UTM's grid north
    // here (gdaltransform).
    EXPECT_NEAR(*turned->pageAngle({47.4583, 8.55}, 0), 30.33, 0.02);
}

struct RefusedRow {
    const char* name;
    Points points;
    const char* reason;
};

TEST(GeoTransform, RefusesBrokenAndAbsurdSets) {
    const RefusedRow rows[] = {
        {"one point", {{{0, 0}, {47, 8}}}, "two points or more"},
        {"no point", {}, "two points or more"},
        {"one place on the ground", {{{0, 0}, {47, 8}}, {{100, 100}, {47, 8}}}, "at one place on the ground"},
        {"one place on the page", {{{50, 50}, {47, 8}}, {{50.2, 50}, {47.1, 8}}}, "at one place on the page"},
        {"on one line", {{{0, 0}, {47, 8}}, {{100, 100}, {47.1, 8.1}}, {{200, 200}, {47.2, 8.2}}}, "on one line"},
        {"mirror image", {{{0, 0}, {47.5, 8.5}}, {{100, 0}, {47.5, 8.4}}, {{0, 100}, {47.4, 8.5}}}, "mirror image"},
        {"latitude and longitude swapped",
         {{{0, 0}, {8.5, 47.5}}, {{100, 0}, {8.6, 47.5}}, {{0, 100}, {8.5, 47.4}}},
         "mirror image"},
        {"scale of a map of the world in 10 points", {{{0, 0}, {47, 8}}, {{10, 0}, {47, 20}}}, "scale"},
        {"scale of a building plan", {{{0, 0}, {47, 8}}, {{800, 0}, {47, 8.0001}}}, "scale"},
        {"stretched 100 times", {{{0, 0}, {47.5, 8.5}}, {{1000, 0}, {47.5, 8.6}}, {{0, 10}, {47.4, 8.5}}}, "stretches"},
        {"a point far off the others",
         {{{0, 0}, {47.5, 8.5}},
          {{400, 0}, {47.5, 8.6}},
          {{0, 400}, {47.4, 8.5}},
          {{400, 400}, {47.3, 8.6}},
          {{200, 200}, {47.45, 8.55}}},
         "off the fit"},
        {"opposite sides of the earth", {{{0, 0}, {47, 8}}, {{100, 0}, {-47, -172}}}, "too far apart"},
        {"not a number", {{{NAN, 0}, {47, 8}}, {{100, 0}, {47.1, 8}}}, "not a number"},
        {"latitude beyond the pole", {{{0, 0}, {97, 8}}, {{100, 0}, {47.1, 8}}}, "off the earth"},
    };
    for (const RefusedRow& row : rows) {
        for (const Kind kind : {Kind::Equirectangular, Kind::Stereographic}) {
            QString error;
            EXPECT_FALSE(GeoTransform::fit(row.points, kind, &error)) << row.name;
            EXPECT_TRUE(error.contains(QLatin1String(row.reason))) << row.name << ": " << error.toStdString();
        }
    }
}

TEST(GeoTransform, PlacesNothingForThePositionsNoPageCanShow) {
    const std::optional<GeoTransform> transform = GeoTransform::fit(ZurichUpright, Kind::Stereographic);
    ASSERT_TRUE(transform);
    EXPECT_FALSE(transform->toPage({-47.46, -171.45}));
    EXPECT_TRUE(transform->toPage({40, 20}));
}

} // namespace
