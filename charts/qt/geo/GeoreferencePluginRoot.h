/*
 * A Qt plugin's root object that answers the reader interface: read() turns a chart's path and its
 * airport's runways into its georeference.
 */
#pragma once

#include "charts/qt/GeoreferencePlugin.h"

#include <QObject>

// The root object of libskyfolio-geo.so: reads charts' georeferences.
class GeoreferencePluginRoot : public QObject, public ChartGeoreferenceReader {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SKYFOLIO_CHART_GEOREFERENCE_READER_IID)
    Q_INTERFACES(ChartGeoreferenceReader)

public:
    ChartGeoreference read(const QString& chartPath, const AirportRunways& airport) const override;
};
