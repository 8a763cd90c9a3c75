#pragma once

#include "charts/geo/AirportRunways.h"
#include "charts/geo/ChartGeoreference.h"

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

    // ChartGeoreference::read, and each page with no georeference of its own or by hand placed by
    // its drawing: by the airport's runways or its graticule (none without the airport's code),
    // worked out once and kept in the user's cache folder; reentrant.
    virtual ChartGeoreference read(const QString& chartPath, const AirportRunways& airport) const = 0;
};

// The number after the slash is the interface's version: it changes with any change to this class
// or to ChartGeoreference, so that a plugin made for other ones is refused.
#define SKYFOLIO_CHART_GEOREFERENCE_READER_IID "org.skyfolio.ChartGeoreferenceReader/2"
Q_DECLARE_INTERFACE(ChartGeoreferenceReader, SKYFOLIO_CHART_GEOREFERENCE_READER_IID)

namespace GeoreferencePlugin {

// The plugin's file name, found beside the program.
inline constexpr char FileName[] = "libskyfolio-geo.so";

// The chart's georeference read by the plugin, loaded first when it is not loaded yet; when it
// cannot be loaded, a georeference that says why. The viewers' source (ViewerSession): call it
// from any thread.
ChartGeoreference read(const QString& chartPath);
// The same, with the pages that have no georeference placed by their drawing for the chart's
// airport (ChartGeoreferenceReader::read).
ChartGeoreference readPlaced(const QString& chartPath, const AirportRunways& airport);

} // namespace GeoreferencePlugin
