#include "charts/qt/engine/PdfEnginePlugin.h"

#include "charts/qt/engine/ChartView.h"

PdfViewerEngine* PdfEnginePlugin::makeEngine(QWidget* parent) {
    return new ChartView(m_session, parent);
}
