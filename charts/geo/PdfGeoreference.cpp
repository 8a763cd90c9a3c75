#include "charts/geo/PdfGeoreference.h"

#include "charts/geo/ProjectedCoordinates.h"

#include <QFile>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace {

// What a chart may hold, so that a hostile file costs little time: a viewport of more points than
// this (its control points, its bounds) is no georeference, and the viewports of a page, or of the
// whole chart, beyond the first ones are left out. Real charts have a few of each.
constexpr int MostPoints = 256;
constexpr int MostNumbers = 2 * MostPoints;
constexpr int MostViewports = 64;
constexpr int MostChartViewports = 1024;
// Page points sampled along each side of a /CTM's area, for the fit through a projection.
constexpr int CtmSamples = 5;
// The page of a PDF with no usable /MediaBox: US Letter, as the viewer takes it.
constexpr double LetterWidth = 612;
constexpr double LetterHeight = 792;

// The user space of a page, y up, to page points as shown.
struct PageFrame {
    Affine toShown;
    QSizeF size;
    QPointF lowerLeft;
    QPointF upperRight;

    std::vector<QPointF> shownCorners() const {
        return {toShown.map(lowerLeft), toShown.map({lowerLeft.x(), upperRight.y()}), toShown.map(upperRight),
                toShown.map({upperRight.x(), lowerLeft.y()})};
    }
};

// A number written as a number or, as the OGC best practice does, as a string.
std::optional<double> number(QPDFObjectHandle object) {
    if (object.isNumber()) {
        const double value = object.getNumericValue();
        return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    if (object.isString()) {
        bool ok = false;
        const double value = QString::fromStdString(object.getUTF8Value()).trimmed().toDouble(&ok);
        return ok && std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
    }
    return std::nullopt;
}

// The numbers of an array: nothing when it is no array, too long, holds anything else, or has
// fewer than minimum or an odd count when pairs are asked for.
std::optional<std::vector<double>> numbers(QPDFObjectHandle array, int minimum, bool pairs) {
    if (!array.isArray() || array.getArrayNItems() < minimum || array.getArrayNItems() > MostNumbers ||
        (pairs && array.getArrayNItems() % 2 != 0)) {
        return std::nullopt;
    }
    std::vector<double> values;
    for (QPDFObjectHandle item : array.aitems()) {
        const std::optional<double> value = number(item);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(*value);
    }
    return values;
}

QString text(QPDFObjectHandle object) {
    return object.isString() ? QString::fromStdString(object.getUTF8Value()) : QString();
}

// A rectangle of the user space, x1 <= x2 and y1 <= y2.
struct Box {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool empty() const { return !(x1 < x2 && y1 < y2); }
};

// A page box as the viewer (PDFium) reads it: an array of exactly four items, anything but a
// number among them counting as 0, its corners put in order; empty when it is missing or broken.
Box viewerBox(QPDFObjectHandle array) {
    if (!array.isArray() || array.getArrayNItems() != 4) {
        return {};
    }
    double v[4];
    for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle item = array.getArrayItem(i);
        v[i] = item.isNumber() && std::isfinite(item.getNumericValue()) ? item.getNumericValue() : 0;
    }
    return {std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]), std::max(v[1], v[3])};
}

// The quarter turns clockwise of a page's /Rotate as the viewer (PDFium) takes them: the number cut
// to a whole number, divided by 90 and the rest dropped, so that 45 does not turn the page and 135
// turns it a quarter. A number too large for a 32-bit integer turns nothing.
int viewerQuarterTurns(QPDFObjectHandle rotate) {
    constexpr double Largest = 2147483647;
    double degrees = 0;
    if (rotate.isInteger()) {
        const long long value = rotate.getIntValue();
        degrees = value >= -Largest - 1 && value <= Largest ? double(value) : 0;
    } else if (rotate.isReal()) {
        const double value = std::trunc(rotate.getNumericValue());
        degrees = value >= -Largest - 1 && value <= Largest ? value : 0;
    }
    const int turns = int(static_cast<long long>(degrees) / 90 % 4);
    return turns < 0 ? turns + 4 : turns;
}

// The page as the viewer shows it: the crop box cut to the media box (the media box where the
// crop box is missing or broken, US Letter where the media box is; nothing where the two do not
// meet), turned by the page's /Rotate.
PageFrame frameOf(QPDFPageObjectHelper& page) {
    Box media = viewerBox(page.getAttribute("/MediaBox", false));
    if (media.empty()) {
        media = {0, 0, LetterWidth, LetterHeight};
    }
    Box box = viewerBox(page.getAttribute("/CropBox", false));
    if (box.empty()) {
        box = media;
    } else {
        box = {std::max(box.x1, media.x1), std::max(box.y1, media.y1), std::min(box.x2, media.x2),
               std::min(box.y2, media.y2)};
        if (box.x1 > box.x2 || box.y1 > box.y2) {
            box = {};
        }
    }
    const double x1 = box.x1, x2 = box.x2, y1 = box.y1, y2 = box.y2;
    const double w = x2 - x1, h = y2 - y1;
    PageFrame frame;
    frame.lowerLeft = {x1, y1};
    frame.upperRight = {x2, y2};
    switch (viewerQuarterTurns(page.getAttribute("/Rotate", false))) {
    case 1:
        frame.toShown = {0, 1, 1, 0, h - y2, -x1};
        frame.size = {h, w};
        break;
    case 2:
        frame.toShown = {-1, 0, 0, 1, w + x1, h - y2};
        frame.size = {w, h};
        break;
    case 3:
        frame.toShown = {0, -1, -1, 0, y2, w + x1};
        frame.size = {h, w};
        break;
    default:
        frame.toShown = {1, 0, 0, -1, -x1, y2};
        frame.size = {w, h};
        break;
    }
    return frame;
}

// Pairs of numbers as points of the user space, through map.
template <typename Map> std::vector<QPointF> points(const std::vector<double>& values, Map map) {
    std::vector<QPointF> result;
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        result.push_back(map(QPointF(values[i], values[i + 1])));
    }
    return result;
}

// A fitted viewport, or nothing with note set.
std::optional<GeoViewport> fitted(const QString& origin, const std::vector<ControlPoint>& controls,
                                  std::vector<QPointF> bounds, std::vector<QPointF> area, LocalProjection::Kind kind,
                                  QString& note) {
    QString why;
    std::optional<GeoTransform> transform = GeoTransform::fit(controls, kind, &why);
    if (!transform) {
        note = origin + QStringLiteral(" left out: ") + why;
        return std::nullopt;
    }
    return GeoViewport{origin, *transform, std::move(bounds), std::move(area)};
}

// An ISO 32000 viewport; nothing, with note set when it is a broken geospatial one.
std::optional<GeoViewport> isoViewport(QPDFObjectHandle viewport, const PageFrame& frame, QString& note) {
    if (!viewport.isDictionary()) {
        return std::nullopt;
    }
    QPDFObjectHandle measure = viewport.getKey("/Measure");
    if (!measure.isDictionary() || !measure.getKey("/Subtype").isNameAndEquals("/GEO")) {
        return std::nullopt;
    }
    const QString name = text(viewport.getKey("/Name"));
    const QString origin =
        name.isEmpty() ? QStringLiteral("ISO 32000 viewport") : QStringLiteral("ISO 32000 viewport \"%1\"").arg(name);
    const std::optional<std::vector<double>> box = numbers(viewport.getKey("/BBox"), 4, false);
    QPDFObjectHandle gptsArray = measure.getKey("/GPTS");
    if (gptsArray.isArray() && gptsArray.getArrayNItems() > MostNumbers) {
        note = origin + QStringLiteral(" left out: it has more than %1 points").arg(MostPoints);
        return std::nullopt;
    }
    const std::optional<std::vector<double>> gpts = numbers(gptsArray, 4, true);
    const std::optional<std::vector<double>> lpts = numbers(measure.getKey("/LPTS"), 4, true);
    if (!box || box->size() != 4 || !gpts || !lpts || gpts->size() != lpts->size()) {
        note = origin + QStringLiteral(" left out: its /BBox, /GPTS or /LPTS is missing or broken");
        return std::nullopt;
    }
    std::optional<std::vector<double>> bounds = numbers(measure.getKey("/Bounds"), 6, true);
    if (!bounds) {
        bounds = std::vector<double>{0, 0, 0, 1, 1, 1, 1, 0};
    }
    const double x1 = std::min((*box)[0], (*box)[2]), x2 = std::max((*box)[0], (*box)[2]);
    const double y1 = std::min((*box)[1], (*box)[3]), y2 = std::max((*box)[1], (*box)[3]);
    const auto fromUnitSquare = [&](const QPointF& unit) {
        return frame.toShown.map({x1 + unit.x() * (x2 - x1), y1 + unit.y() * (y2 - y1)});
    };
    const std::vector<QPointF> pagePoints = points(*lpts, fromUnitSquare);
    std::vector<ControlPoint> controls;
    for (size_t i = 0; i < pagePoints.size(); ++i) {
        controls.push_back({pagePoints[i], {(*gpts)[2 * i], LocalProjection::wrapped((*gpts)[2 * i + 1])}});
    }
    QPDFObjectHandle gcs = measure.getKey("/GCS");
    const bool projected = gcs.isDictionary() && gcs.getKey("/Type").isNameAndEquals("/PROJCS");
    const std::vector<QPointF> area = {fromUnitSquare({0, 0}), fromUnitSquare({0, 1}), fromUnitSquare({1, 1}),
                                       fromUnitSquare({1, 0})};
    return fitted(origin, controls, points(*bounds, fromUnitSquare), area,
                  projected ? LocalProjection::Kind::Stereographic : LocalProjection::Kind::Equirectangular, note);
}

// How an /LGIDict's coordinates become positions: directly for a geographic one, else through
// PROJ.
struct LgiCoordinates {
    bool geographic = false;
    std::unique_ptr<ProjectedCoordinates> projected;

    std::optional<GeoPosition> toPosition(double x, double y) const {
        if (geographic) {
            if (!(std::abs(y) <= 90) || !(std::abs(x) <= 360)) {
                return std::nullopt;
            }
            return GeoPosition{y, LocalProjection::wrapped(x)};
        }
        return projected->toPosition(x, y);
    }
};

std::optional<LgiCoordinates> lgiCoordinates(QPDFObjectHandle projection, QString& why) {
    if (!projection.isDictionary()) {
        why = QStringLiteral("it has no /Projection");
        return std::nullopt;
    }
    const QString type = text(projection.getKey("/ProjectionType")).trimmed().toUpper();
    LgiCoordinates coordinates;
    if (type == u"GEOGRAPHIC") {
        coordinates.geographic = true;
        return coordinates;
    }
    QString definition = text(projection.getKey("/WKT")).trimmed();
    QPDFObjectHandle zone = projection.getKey("/Zone");
    if (definition.isEmpty() && type == u"UT" && text(projection.getKey("/Datum")).trimmed() == u"WGE" &&
        zone.isInteger() && zone.getIntValue() >= 1 && zone.getIntValue() <= 60) {
        const bool south = text(projection.getKey("/Hemisphere")).trimmed().toUpper() == u"S";
        definition = QStringLiteral("EPSG:%1%2").arg(south ? 327 : 326).arg(zone.getIntValue(), 2, 10, QChar(u'0'));
    }
    if (definition.isEmpty()) {
        why = QStringLiteral("its projection \"%1\" has no WKT that PROJ could read").arg(type);
        return std::nullopt;
    }
    coordinates.projected = ProjectedCoordinates::create(definition, &why);
    if (!coordinates.projected) {
        return std::nullopt;
    }
    return coordinates;
}

// An OGC best practice /LGIDict; nothing with note set when it is broken.
std::optional<GeoViewport> lgiViewport(QPDFObjectHandle lgi, const PageFrame& frame, QString& note) {
    const QString origin = QStringLiteral("OGC /LGIDict");
    if (!lgi.isDictionary()) {
        note = origin + QStringLiteral(" left out: it is not a dictionary");
        return std::nullopt;
    }
    QString why;
    const std::optional<LgiCoordinates> coordinates = lgiCoordinates(lgi.getKey("/Projection"), why);
    if (!coordinates) {
        note = origin + QStringLiteral(" left out: ") + why;
        return std::nullopt;
    }
    const auto shown = [&frame](const QPointF& user) { return frame.toShown.map(user); };
    std::vector<QPointF> bounds = frame.shownCorners();
    QPointF low = frame.lowerLeft;
    QPointF high = frame.upperRight;
    if (const std::optional<std::vector<double>> neatline = numbers(lgi.getKey("/Neatline"), 6, true)) {
        bounds = points(*neatline, shown);
        const std::vector<QPointF> user = points(*neatline, [](const QPointF& p) { return p; });
        low = high = user.front();
        for (const QPointF& p : user) {
            low = {std::min(low.x(), p.x()), std::min(low.y(), p.y())};
            high = {std::max(high.x(), p.x()), std::max(high.y(), p.y())};
        }
    }

    // Pairs of a user-space point and its coordinates.
    std::vector<std::pair<QPointF, QPointF>> pairs;
    if (const std::optional<std::vector<double>> ctm = numbers(lgi.getKey("/CTM"), 6, false); ctm && ctm->size() == 6) {
        const Affine toCoordinates{(*ctm)[0], (*ctm)[1], (*ctm)[2], (*ctm)[3], (*ctm)[4], (*ctm)[5]};
        for (int i = 0; i < CtmSamples; ++i) {
            for (int j = 0; j < CtmSamples; ++j) {
                const QPointF user(low.x() + (high.x() - low.x()) * i / (CtmSamples - 1),
                                   low.y() + (high.y() - low.y()) * j / (CtmSamples - 1));
                pairs.emplace_back(user, toCoordinates.map(user));
            }
        }
    } else if (QPDFObjectHandle registration = lgi.getKey("/Registration"); registration.isArray()) {
        for (QPDFObjectHandle entry : registration.aitems()) {
            const std::optional<std::vector<double>> values = numbers(entry, 4, false);
            if (!values || values->size() != 4 || pairs.size() == MostPoints) {
                note = origin + QStringLiteral(" left out: its /Registration is broken");
                return std::nullopt;
            }
            pairs.emplace_back(QPointF((*values)[0], (*values)[1]), QPointF((*values)[2], (*values)[3]));
        }
    } else {
        note = origin + QStringLiteral(" left out: it has neither /CTM nor /Registration");
        return std::nullopt;
    }

    std::vector<ControlPoint> controls;
    for (const auto& [user, xy] : pairs) {
        const std::optional<GeoPosition> position = coordinates->toPosition(xy.x(), xy.y());
        if (!position) {
            note = origin + QStringLiteral(" left out: its coordinates are off the earth");
            return std::nullopt;
        }
        controls.push_back({shown(user), *position});
    }
    std::vector<QPointF> area = bounds;
    return fitted(
        origin, controls, std::move(bounds), std::move(area),
        coordinates->geographic ? LocalProjection::Kind::Equirectangular : LocalProjection::Kind::Stereographic, note);
}

// chartViewports: how many more viewports the chart's pages may read.
PageGeoreference pageGeoreference(QPDFPageObjectHelper& page, int& chartViewports) {
    PageGeoreference result;
    const PageFrame frame = frameOf(page);
    result.size = frame.size;
    result.userToShown = frame.toShown;
    // The page's viewports in drawing order, the ISO 32000 ones, then the /LGIDict ones; false
    // when no more are read.
    int read = 0;
    const auto take = [&](QPDFObjectHandle viewport, bool iso) {
        if (read == MostViewports || chartViewports == 0) {
            result.notes << (read == MostViewports
                                 ? QStringLiteral("viewports beyond the page's first %1").arg(MostViewports)
                                 : QStringLiteral("viewports beyond the chart's first %1").arg(MostChartViewports));
            return false;
        }
        ++read;
        --chartViewports;
        QString note;
        std::optional<GeoViewport> fitted =
            iso ? isoViewport(viewport, frame, note) : lgiViewport(viewport, frame, note);
        if (fitted) {
            result.viewports.push_back(std::move(*fitted));
        } else if (!note.isEmpty()) {
            result.notes << note;
        }
        return true;
    };
    QPDFObjectHandle object = page.getObjectHandle();
    QPDFObjectHandle vp = object.getKey("/VP");
    bool more = true;
    for (int i = 0; more && vp.isArray() && i < vp.getArrayNItems(); ++i) {
        more = take(vp.getArrayItem(i), true);
    }
    QPDFObjectHandle lgi = object.getKey("/LGIDict");
    for (int i = 0; more && lgi.isArray() && i < lgi.getArrayNItems(); ++i) {
        more = take(lgi.getArrayItem(i), false);
    }
    if (more && !lgi.isArray() && !lgi.isNull()) {
        take(lgi, false);
    }
    return result;
}

std::vector<PageGeoreference> readPdf(QPDF& pdf, QString* error) {
    std::vector<PageGeoreference> pages;
    int chartViewports = MostChartViewports;
    try {
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(pdf).getAllPages()) {
            try {
                pages.push_back(pageGeoreference(page, chartViewports));
            } catch (const std::exception& broken) {
                PageGeoreference unreadable;
                unreadable.notes << QStringLiteral("its georeference cannot be read: ") +
                                        QString::fromStdString(broken.what());
                pages.push_back(std::move(unreadable));
            }
        }
    } catch (const std::exception& broken) {
        if (error) {
            *error = QStringLiteral("cannot be read as a PDF: ") + QString::fromStdString(broken.what());
        }
        pages.clear();
    }
    return pages;
}

} // namespace

namespace PdfGeoreference {

std::vector<PageGeoreference> read(const QString& path, QString* error) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        const QByteArray fileName = QFile::encodeName(path);
        pdf.processFile(fileName.constData());
        return readPdf(pdf, error);
    } catch (const std::exception& broken) {
        if (error) {
            *error = QStringLiteral("cannot be read as a PDF: ") + QString::fromStdString(broken.what());
        }
        return {};
    }
}

std::vector<PageGeoreference> readData(const QByteArray& data, QString* error) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("chart", data.constData(), size_t(data.size()));
        return readPdf(pdf, error);
    } catch (const std::exception& broken) {
        if (error) {
            *error = QStringLiteral("cannot be read as a PDF: ") + QString::fromStdString(broken.what());
        }
        return {};
    }
}

ChartGeoreference readChart(const QString& chartPath) {
    QString error;
    std::vector<PageGeoreference> pages = read(chartPath, &error);
    return ChartGeoreference::withHand(std::move(pages), error, chartPath);
}

} // namespace PdfGeoreference
