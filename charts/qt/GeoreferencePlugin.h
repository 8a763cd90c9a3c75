#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"
#include "charts/view/ViewerSession.h"

#include <QObject>
#include <QString>
#include <QtGlobal>

// Reading the georeference a chart carries takes libqpdf and PROJ, which bring some 40 libraries:
// they live in a plugin of their own, libskyfolio-geo.so beside the program, loaded when a first
// georeference is read (when there is an aircraft to place on a chart), on the reading thread. Its
// root object reads charts, no more.
class ChartGeoreferenceReader {
public:
    virtual ~ChartGeoreferenceReader() = default;

    // PdfGeoreference::readChart, and each page with no georeference of its own or by hand placed by
    // its drawing: by the airport's runways or its graticule (none without the airport's code),
    // worked out once and kept in the user's cache folder; reentrant.
    virtual ChartGeoreference read(const QString& chartPath, const AirportRunways& airport) const = 0;
};

// The number after the slash is the interface's version, so that a plugin made for another one is
// refused. It changes with any change to a type that crosses between the program and the plugin,
// each laid out alike on both sides: this class, AirportRunways, and what a read gives back,
// ChartGeoreference, PageGeoreference, GeoViewport, Placement, GeoTransform, Affine, ControlPoint,
// LocalProjection's Kind and GeoPosition (charts/geo/).
#define SKYFOLIO_CHART_GEOREFERENCE_READER_IID "org.skyfolio.ChartGeoreferenceReader/2"
Q_DECLARE_INTERFACE(ChartGeoreferenceReader, SKYFOLIO_CHART_GEOREFERENCE_READER_IID)

namespace GeoreferencePlugin {

// The plugin's file name, found beside the program.
inline constexpr char FileName[] = "libskyfolio-geo.so";

// The chart's georeference read by the plugin, loaded first when it is not loaded yet, the pages
// with none of their own placed by their drawing for the chart's airport, if given
// (ChartGeoreferenceReader::read); when the plugin cannot be loaded, a georeference that says why.
// Call it from any thread.
ChartGeoreference read(const QString& chartPath, const AirportRunways& airport = {});
// The runways of a chart's airport, the one whose folder of the chart library holds it, as the data
// file `airportsFile` gives them when asked (ViewerSession's airport source).
ViewerSession::AirportSource airportFor(const QString& airportsFile);
// The viewers' source (ViewerSession): each chart read with the runways of its airport.
ViewerSession::GeoreferenceSource sourceFor(const QString& airportsFile);

} // namespace GeoreferencePlugin
