#include "charts/qt/GeoreferencePlugin.h"

#include "platform/qt/ProgramPlugin.h"

#include <QCoreApplication>

namespace GeoreferencePlugin {

ChartGeoreference read(const QString& chartPath) {
    return readPlaced(chartPath, {});
}

ChartGeoreference readPlaced(const QString& chartPath, const AirportRunways& airport) {
    QString error;
    if (const auto* reader = ProgramPlugin::factory<ChartGeoreferenceReader>(FileName, &error)) {
        return reader->read(chartPath, airport);
    }
    return ChartGeoreference::unreadable(
        QCoreApplication::translate("GeoreferencePlugin", "%1 could not be loaded (%2)")
            .arg(QString::fromLatin1(FileName), error));
}

} // namespace GeoreferencePlugin
