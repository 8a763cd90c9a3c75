#include "charts/qt/geo/GeoreferencePluginRoot.h"

#include "charts/geo/PdfGeoreference.h"
#include "charts/qt/geo/DrawingGeoreference.h"

#include <malloc.h>

ChartGeoreference GeoreferencePluginRoot::read(const QString& chartPath, const AirportRunways& airport) const {
    ChartGeoreference chart = PdfGeoreference::readChart(chartPath);
    DrawingGeoreference::complete(chart, chartPath, airport, DrawingGeoreference::cacheFolder());
    // A read ends by freeing many small blocks (a placed page's shapes and text, qpdf's objects),
    // whose free pages the C library would keep in the program's one heap: they go back to the
    // system now (0.2 to 0.5 MB after placing an A4 page; about 1 ms on this thread).
    malloc_trim(0);
    return chart;
}
