#pragma once

#include <QPointF>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Aerodrome charts the tests draw themselves, as vector PDFs of one A4 page (595 x 842 points,
// drawn in page points), in the styles charts come in.
namespace SketchCharts {

enum class Style {
    // A dark bar with a white dashed centre line and white threshold stripes.
    Filled,
    // Two thin lines round an empty band, with a dashed centre line.
    Outlined,
    // One thick line with a white dashed centre line.
    Stroked,
};

struct RunwaySketch {
    // Its two ends on the page, and the numbers printed beyond them (empty: none).
    std::array<QPointF, 2> ends;
    std::array<QString, 2> numbers;
};

// A second, magnified drawing of part of the airport in a box on the page.
struct Inset {
    QRectF box;
    // The page point of the main drawing shown at the box's centre, and the magnification.
    QPointF focus;
    double magnification = 2;
};

// A grid line of a graticule and its labels at its two ends (left and right of a latitude's,
// above and below a longitude's).
struct GridLine {
    // The page's y of a latitude's line, the x of a longitude's.
    double at;
    std::array<QString, 2> labels;
};

struct Sheet {
    Style style = Style::Filled;
    std::vector<RunwaySketch> runways;
    // Taxiways beside and to each runway, an apron with buildings, a legend, a north arrow pointing
    // northArrow degrees clockwise from the page's up, a double frame and a title.
    bool clutter = true;
    double northArrow = 0;
    std::optional<Inset> inset;
    // A graticule over the drawing, labelled outside GraticuleFrame.
    std::vector<GridLine> latitudes;
    std::vector<GridLine> longitudes;
};

inline const QRectF GraticuleFrame(60, 70, 475, 710);

void writeAerodrome(const QString& path, const Sheet& sheet);
// A chart with no runways: a frame with the graticule's lines across it, each labelled outside the
// frame at both ends, centred on its line.
void writeGraticule(const QString& path, const QRectF& frame, const std::vector<GridLine>& latitudes,
                    const std::vector<GridLine>& longitudes);
// A page of plain text, a letter with no drawing.
void writeLetter(const QString& path);
// The first page of the PDF at pdf as a 200 dpi scan: rendered to grey by pdftoppm, speckled with
// ImageMagick's noise, and wrapped into an A4 page of its own with no text. False when a tool fails.
bool writeScan(const QString& pdf, const QString& path);

} // namespace SketchCharts
