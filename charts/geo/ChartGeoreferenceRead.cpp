// Reading a chart's georeference: here, apart from the rest of ChartGeoreference, because it brings
// libqpdf and PROJ.
#include "charts/geo/ChartGeoreference.h"

#include "charts/geo/PdfGeoreference.h"

ChartGeoreference ChartGeoreference::read(const QString& chartPath) {
    QString error;
    std::vector<PageGeoreference> pages = PdfGeoreference::read(chartPath, &error);
    return withHand(std::move(pages), error, chartPath);
}
