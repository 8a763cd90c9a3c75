#include "charts/qt/geo/GeoreferencePluginRoot.h"

#include "charts/qt/geo/DrawingGeoreference.h"

#include <QStandardPaths>

ChartGeoreference GeoreferencePluginRoot::read(const QString& chartPath, const AirportRunways& airport) const {
    ChartGeoreference chart = ChartGeoreference::read(chartPath);
    DrawingGeoreference::complete(chart, chartPath, airport,
                                  QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                      QStringLiteral("/placement"));
    return chart;
}
