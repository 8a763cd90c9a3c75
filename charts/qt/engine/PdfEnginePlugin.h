#pragma once

#include "charts/qt/PdfViewerEngine.h"
#include "charts/view/ViewerSession.h"

#include <QObject>

// The root object of libskyfolio-pdf.so: makes ChartView engines, which all share one
// ViewerSession (where each chart was left in this run, and night mode).
class PdfEnginePlugin : public QObject, public PdfViewerEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SKYFOLIO_PDF_VIEWER_ENGINE_FACTORY_IID)
    Q_INTERFACES(PdfViewerEngineFactory)

public:
    PdfEnginePlugin();
    PdfViewerEngine* makeEngine(QWidget* parent) override;

private:
    ViewerSession m_session;
};
