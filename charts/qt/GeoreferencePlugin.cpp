/*
 * Loads the georeference reader from its plugin and reads a chart through it. If the plugin cannot
 * be loaded, it returns an unreadable georeference that names the plugin file and the load error.
 * airportFor and sourceFor build closures for ViewerSession: the airport is looked up by the
 * upper-cased name of the chart's folder, and a chart whose airport is not found is read with
 * empty runways.
 */
#include "charts/qt/GeoreferencePlugin.h"

#include "platform/qt/ProgramPlugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace GeoreferencePlugin {

ChartGeoreference read(const QString& chartPath, const AirportRunways& airport) {
    QString error;
    if (const auto* reader = ProgramPlugin::factory<ChartGeoreferenceReader>(FileName, &error)) {
        return reader->read(chartPath, airport);
    }
    return ChartGeoreference::unreadable(
        QCoreApplication::translate("GeoreferencePlugin", "%1 could not be loaded (%2)")
            .arg(QString::fromLatin1(FileName), error));
}

ViewerSession::AirportSource airportFor(const QString& airportsFile) {
    return [airportsFile](const QString& chartPath) {
        // The library keeps an airport's charts in a folder named by its code.
        return AirportRunways::read(airportsFile, QFileInfo(chartPath).dir().dirName().toUpper());
    };
}

ViewerSession::GeoreferenceSource sourceFor(const QString& airportsFile) {
    // The airport lookup is built once, when the source is made, and each read then calls it with
    // the chart's path.
    return [airport = airportFor(airportsFile)](const QString& chartPath) {
        return read(chartPath, airport(chartPath).value_or(AirportRunways{}));
    };
}

} // namespace GeoreferencePlugin
