// skyfolio-data georef, and what list tells of how each chart's pages are placed.
#include "datatool/DataTool.h"

#include "charts/ChartLibrary.h"
#include "charts/DataFolderNames.h"
#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"
#include "charts/geo/HandGeoreference.h"
#include "charts/geo/PdfGeoreference.h"
#include "charts/qt/geo/DrawingGeoreference.h"
#include "datatool/CategoryWord.h"
#include "datatool/ChartFiler.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cmath>

namespace {

// Holds a degree sign, so georef converts it with fromUtf8. %1 is filled with the category words,
// as in add's help.
const char* const GeorefHelp = R"(Usage: skyfolio-data georef CODE CATEGORY --page N X,Y=POSITION... [--remove]
       skyfolio-data georef CODE CATEGORY --auto [--page N]

Georeferences a page of a chart by hand, so that Skyfolio can draw the aircraft on it:
give two points of the page or more, each with its position. Two points give scale,
rotation and offset, three or more an affine fit; each point's residual, how far its
position lies from where the fit puts it, is shown in metres. The points are kept beside
the chart in a text file named after it (Airports/LSZH/ADPZH2-1.PDF.georef); the chart
itself is never changed. A page georeferenced by hand is placed by these points even when
the PDF carries a georeference of its own.

  CODE        4 letters or digits (lower case is raised)
  CATEGORY    the digit or a word (letter case does not matter):
%1  --page N    the page, counted from 1
  X,Y         a point of the page in points (1/72 inch) from its top-left corner as a
              viewer shows it, x to the right and y down
  POSITION    its latitude and longitude: N47 27.5 E008 33.0, 47.4583 8.5500,
              47°27'30"N 8°33'00"E, S33 56.8 W070 47.3, -33.9467 -70.7883 ...
              (quote the point for the shell)
  --remove    remove the page's hand georeference instead
  --auto      show how Skyfolio places each page (or page N) by its own drawing: the
              runways of CODE in airports.txt found on the page, or the latitudes and
              longitudes it prints, each end's or label's residual, and the result;
              nothing is written

  skyfolio-data georef LSZH visual --page 1 "120,340=N47 27.5 E008 33.0" \
                                            "480,90=N47 29.0 E008 35.1"

The points are refused when two lie at one place, three or more lie on one line, they give
a mirror image or a scale no chart has, or one lies far off the fit of the others.

Exit status: 0 written (or, with --auto, shown), 2 nothing changed (the error tells why).
)";

// The runways of an airport's record in airports.txt: its header and the lines up to the empty
// line after it; nothing when the file has no record of the code.

const char* sourceName(PlacementResult::Source source) {
    // Runways gets its own wording, and every other source is worded as graticule.
    return source == PlacementResult::Source::Runways ? "from its runways" : "from its graticule";
}

// Metres of the ground in a point of a chart at 1:1.
constexpr double MetresPerPointAtOneToOne = 0.0254 / 72;

// A whole number to three significant figures: 49226.6 gives 49200.
qint64 threeFigures(double value) {
    // unit is 10 to the number of digits minus 3, and at least 1. For 49226.6, floor(log10) is 4,
    // so unit is 100 and 492.266 rounds to 492, giving 49200. Below 1000 the unit is 1 and the
    // value is only rounded.
    const double unit = std::pow(10.0, std::max(0.0, std::floor(std::log10(value)) - 2));
    return qRound64(value / unit) * qint64(unit);
}

// "page 3", "pages 1-4".
QString pageRange(int first, int last) {
    // first and last are zero-based page indices, shown counting from 1: (2, 2) gives "page 3" and
    // (0, 3) gives "pages 1-4".
    return first == last ? QStringLiteral("page %1").arg(first + 1)
                         : QStringLiteral("pages %1-%2").arg(first + 1).arg(last + 1);
}

// The word list gives for a page's placement.
QString placementWord(PageGeoreference::Source source) {
    // None breaks out of the switch to the "not placed" return below.
    switch (source) {
    case PageGeoreference::Source::Pdf:
        return QStringLiteral("PDF");
    case PageGeoreference::Source::ByHand:
        return QStringLiteral("by hand");
    case PageGeoreference::Source::Runways:
        return QStringLiteral("from runways");
    case PageGeoreference::Source::Graticule:
        return QStringLiteral("from graticule");
    case PageGeoreference::Source::None:
        break;
    }
    return QStringLiteral("not placed");
}

} // namespace

// Hand georeference of one page. It checks each point against the page size and fits the points
// before the sidecar is touched, so a refused point or fit leaves the sidecar as it was. --auto
// branches off to georefAuto first.
int DataTool::georef(const QStringList& arguments) {
    QCommandLineParser parser;
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, {});
    const QCommandLineOption page(QStringLiteral("page"), {}, QStringLiteral("N"));
    const QCommandLineOption remove(QStringLiteral("remove"), {});
    const QCommandLineOption automatic(QStringLiteral("auto"), {});
    parser.addOptions({help, page, remove, automatic});
    // The literal takes the place of the program name that parse skips.
    if (!parser.parse(QStringList{QStringLiteral("skyfolio-data")} + arguments)) {
        return wrongCall(parser.errorText());
    }
    if (parser.isSet(help)) {
        m_out << QString::fromUtf8(GeorefHelp).arg(CategoryWord::wordList());
        return Clean;
    }
    const QStringList positional = parser.positionalArguments();
    // --auto needs exactly CODE and CATEGORY and passes the --page text only when the option was
    // set; an empty text means every page.
    if (parser.isSet(automatic)) {
        if (positional.size() != 2 || parser.isSet(remove)) {
            return wrongCall(QStringLiteral("georef --auto needs CODE CATEGORY and takes no points"));
        }
        return georefAuto(positional, parser.isSet(page) ? parser.value(page) : QString());
    }
    // Parsed now but judged only below, once the chart's page count is known.
    bool pageOk = false;
    const int pageNumber = parser.value(page).toInt(&pageOk);
    // --page is required. --remove must come with no points, and without --remove at least one
    // point must follow CODE and CATEGORY.
    if (!parser.isSet(page) || positional.size() < 2 || (parser.isSet(remove) != (positional.size() == 2))) {
        return wrongCall(QStringLiteral("georef needs CODE CATEGORY --page N and two points X,Y=POSITION or more, "
                                        "or --remove"));
    }
    // Every failure after the argument check goes to err with a note that nothing changed, and
    // returns Failed.
    const auto failed = [this](const QString& message) {
        m_err << "skyfolio-data: " << message << "\ngeoref: nothing changed\n";
        return int(Failed);
    };
    QString error;
    // An unknown category is reported by namedChart itself without this lambda; every other
    // failure goes through it.
    const std::optional<NamedChart> named = namedChart(positional, failed);
    if (!named) {
        return Failed;
    }
    const QString& chart = named->path;
    // One entry per page, with its size and any PDF georeference. An empty result means the chart
    // could not be read, and error says why.
    const std::vector<PageGeoreference> pages = PdfGeoreference::read(chart, &error);
    if (pages.empty()) {
        return failed(chart + QStringLiteral(": ") + error);
    }
    // Example: --page 5 on a 4-page chart, or --page x, fails with "...: the chart has 4 pages".
    if (!pageOk || pageNumber < 1 || pageNumber > int(pages.size())) {
        return failed(
            QStringLiteral("%1: --page %2: the chart has %3")
                .arg(chart, parser.value(page),
                     pages.size() == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pages.size())));
    }
    // Pages are indexed from 0, so page N is pages[N - 1].
    const PageGeoreference& pdfPage = pages[size_t(pageNumber - 1)];

    std::vector<ControlPoint> points;
    // Points start at the third positional argument. In messages each point is numbered by the
    // count of points accepted before it plus one.
    for (const QString& text : positional.mid(2)) {
        const std::optional<ControlPoint> point = HandGeoreference::parsePoint(text, &error);
        if (!point) {
            return failed(QStringLiteral("point %1: %2").arg(points.size() + 1).arg(error));
        }
        const QSizeF size = pdfPage.size;
        // A point must lie inside the page box in points, edges included; e.g. 0..595 by 0..842 on
        // an A4 page.
        if (point->page.x() < 0 || point->page.y() < 0 || point->page.x() > size.width() ||
            point->page.y() > size.height()) {
            return failed(
                QStringLiteral("point %1: %2,%3 is off page %4, which is %5 by %6 points")
                    .arg(points.size() + 1)
                    .arg(HandGeoreference::pointNumber(point->page.x()), HandGeoreference::pointNumber(point->page.y()))
                    .arg(pageNumber)
                    .arg(HandGeoreference::pointNumber(size.width()), HandGeoreference::pointNumber(size.height())));
        }
        points.push_back(*point);
    }
    std::optional<GeoTransform> transform;
    // With --remove no fit is made: points is empty, and the empty transform selects the removal
    // message below.
    if (!parser.isSet(remove)) {
        transform = HandGeoreference::fit(points, &error);
        if (!transform) {
            return failed(QStringLiteral("the points cannot georeference page %1: %2").arg(pageNumber).arg(error));
        }
    }

    const QString sidecar = HandGeoreference::sidecarPath(chart);
    // Reached only after every point and the fit passed. The page index given is zero-based, and
    // with --remove the point list is empty.
    if (!HandGeoreference::setPage(sidecar, pageNumber - 1, points, &error)) {
        return failed(error);
    }

    if (!transform) {
        m_out << "georef: " << chart << " page " << pageNumber << ": the georeference by hand is removed\n";
    } else {
        m_out << "georef: " << chart << " page " << pageNumber << ": " << points.size() << " points, "
              << (transform->fitKind() == GeoTransform::Fit::Similarity ? "scale, rotation and offset"
                                                                        : "an affine fit")
              << ", about 1:" << threeFigures(transform->metresPerPoint() / MetresPerPointAtOneToOne) << '\n';
        // residuals() follows the order of points, so residual i belongs to point i.
        for (size_t i = 0; i < points.size(); ++i) {
            m_out << "  point " << i + 1 << "  " << HandGeoreference::pointNumber(points[i].page.x()) << ','
                  << HandGeoreference::pointNumber(points[i].page.y()) << "  "
                  << PositionText::readable(points[i].position) << "  residual "
                  << QString::number(transform->residuals()[i], 'f', 1) << " m\n";
        }
        // Viewports on the page mean the PDF carries its own georeference, which the hand
        // georeference now takes the place of.
        if (!pdfPage.viewports.empty()) {
            m_out << "georef: page " << pageNumber << " of the PDF carries a georeference of its own; "
                  << "the one by hand is used in its place\n";
        }
    }
    // The word depends on whether the sidecar file exists after setPage, not on --remove.
    m_out << "georef: " << (QFile::exists(sidecar) ? QStringLiteral("wrote ") : QStringLiteral("removed ")) << sidecar
          << '\n';
    return Clean;
}

// Resolves CODE and CATEGORY to a chart file. On any failure the message is already written, and
// the caller only returns Failed.
std::optional<DataTool::NamedChart> DataTool::namedChart(const QStringList& positional,
                                                         const std::function<int(const QString&)>& failed) {
    QString error;
    const int category = CategoryWord::parse(positional.at(1), error);
    if (category < 0) {
        // The category error is written as it stands, not through failed, so no "nothing changed"
        // line follows it.
        m_err << "skyfolio-data: " << error;
        return std::nullopt;
    }
    const QString code = ChartFiler::lookupCode(positional.at(0));
    if (code.isEmpty()) {
        failed(QStringLiteral("\"%1\": the code must be 4 letters or digits").arg(positional.at(0)));
        return std::nullopt;
    }
    // A missing chart is reported with the file name chartFileName expects and the data folder
    // that was searched.
    const QString chart = ChartLibrary(m_folder.path).find(code, category);
    if (chart.isEmpty()) {
        failed(QStringLiteral("%1: no chart %2 in the chart library of %3")
                   .arg(code, ChartLibrary::chartFileName(code, category), m_folder.path));
        return std::nullopt;
    }
    return NamedChart{code, chart};
}

// Shows, without writing anything, how each page or the one named is placed by its drawing against
// the airport's runways in airports.txt.
int DataTool::georefAuto(const QStringList& positional, const QString& pageText) {
    // No "nothing changed" note, since this command never writes.
    const auto failed = [this](const QString& message) {
        m_err << "skyfolio-data: " << message << '\n';
        return int(Failed);
    };
    const std::optional<NamedChart> named = namedChart(positional, failed);
    if (!named) {
        return Failed;
    }
    const QString& code = named->code;
    const QString& chart = named->path;
    const QString airportsFile = DataFolderNames::airportsFileIn(m_folder.path);
    const std::optional<AirportRunways> airport = AirportRunways::read(airportsFile, code);
    // Placement by drawing needs the airport's runways, so a code without a record in airports.txt
    // ends here.
    if (!airport) {
        return failed(QStringLiteral("%1: no record of %2").arg(airportsFile, code));
    }
    const ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    if (georeference.pageCount() == 0) {
        return failed(chart + QStringLiteral(": ") + georeference.error());
    }
    std::vector<int> pages;
    bool pageOk = true;
    // Empty text gives 0, meaning every page. An explicit 0, a negative number, a non-number or a
    // page past the last fails. Example: --page 3 on a 4-page chart selects index 2 only.
    const int pageNumber = pageText.isEmpty() ? 0 : pageText.toInt(&pageOk);
    if (!pageOk || pageNumber < 0 || pageNumber > georeference.pageCount() ||
        (!pageText.isEmpty() && pageNumber == 0)) {
        return failed(
            QStringLiteral("%1: --page %2: the chart has %3 pages").arg(chart, pageText).arg(georeference.pageCount()));
    }
    for (int i = 0; i < georeference.pageCount(); ++i) {
        if (pageNumber == 0 || i == pageNumber - 1) {
            pages.push_back(i);
        }
    }
    // Places the chosen zero-based page indices and returns index and result pairs.
    const PlacementCache::Pages placed = DrawingGeoreference::place(chart, georeference, pages, *airport);
    m_out << "georef: " << code << " has " << airport->runways.size() << " runways in " << airportsFile << '\n';
    for (const auto& [index, result] : placed) {
        m_out << "georef: " << chart << " page " << index + 1 << ": ";
        // Only a placed result carries a transform from which the scale is given.
        if (result.placed()) {
            m_out << "placed " << sourceName(result.source) << " (" << result.summary
                  << "), about 1:" << threeFigures(result.transform->metresPerPoint() / MetresPerPointAtOneToOne)
                  << '\n';
        } else {
            m_out << "not placed: " << result.summary << '\n';
        }
        // Matched points are listed whether or not the page was placed, each with its residual in
        // metres.
        for (const MatchedPoint& point : result.points) {
            m_out << "  " << point.name << "  " << HandGeoreference::pointNumber(point.page.x()) << ','
                  << HandGeoreference::pointNumber(point.page.y()) << "  " << PositionText::readable(point.position)
                  << "  residual " << QString::number(point.residual, 'f', 1) << " m\n";
        }
        const PageGeoreference& own = georeference.page(index);
        // A PDF or hand georeference is what Skyfolio uses, so the placement by drawing shown
        // above does not apply to such a page.
        if (own.source == PageGeoreference::Source::Pdf || own.source == PageGeoreference::Source::ByHand) {
            m_out << "georef: page " << index + 1 << " is georeferenced "
                  << (own.source == PageGeoreference::Source::ByHand ? "by hand" : "by the PDF")
                  << ", which Skyfolio uses in place of its drawing\n";
        }
    }
    m_out << "georef: nothing written\n";
    return Clean;
}

// Reads the chart's georeference and, when runways are given, lets the drawing complete it. Then
// it joins consecutive pages of one source into runs and gathers every note into problem.
QString DataTool::placementSummary(const QString& chart, const std::optional<AirportRunways>& airport,
                                   QString& problem) {
    ChartGeoreference georeference = PdfGeoreference::readChart(chart);
    if (airport) {
        // Without an airport record the drawing is not consulted, and the cache folder is not
        // touched.
        DrawingGeoreference::complete(georeference, chart, *airport, DrawingGeoreference::cacheFolder());
    }
    // Starts from the hand georeference note; page notes are appended after it.
    problem = georeference.handNote();
    // Runs of pages placed the same way.
    QStringList runs;
    int first = 0;
    // A run ends at the last page or where the next page's source differs. Example: PDF, by hand,
    // none, none gives "page 1 PDF, page 2 by hand, pages 3-4 not placed".
    for (int i = 0; i < georeference.pageCount(); ++i) {
        const PageGeoreference::Source source = georeference.page(i).source;
        if (i + 1 == georeference.pageCount() || georeference.page(i + 1).source != source) {
            runs << pageRange(first, i) + u' ' + placementWord(source);
            first = i + 1;
        }
        // Each note is prefixed with its page counted from 1 and joined to the text before it with
        // "; ".
        for (const QString& note : georeference.page(i).notes) {
            problem += (problem.isEmpty() ? QString() : QStringLiteral("; ")) +
                       QStringLiteral("page %1: %2").arg(i + 1).arg(note);
        }
    }
    // Empty when the chart has no pages, and list then prints no placement line for it.
    return runs.join(QStringLiteral(", "));
}
