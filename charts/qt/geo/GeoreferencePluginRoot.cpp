#include "charts/qt/geo/GeoreferencePluginRoot.h"

#include "charts/geo/PdfGeoreference.h"
#include "charts/qt/geo/DrawingGeoreference.h"

ChartGeoreference GeoreferencePluginRoot::read(const QString& chartPath, const AirportRunways& airport) const {
    ChartGeoreference chart = PdfGeoreference::readChart(chartPath);
    DrawingGeoreference::complete(chart, chartPath, airport, DrawingGeoreference::cacheFolder());
    return chart;
}
