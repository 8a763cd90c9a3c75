#pragma once

#include "charts/qt/PdfViewerEngine.h"

#include <QObject>

// The root object of libskyfolio-pdf.so: makes PdfPagesView engines.
class PdfEnginePlugin : public QObject, public PdfViewerEngineFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SKYFOLIO_PDF_VIEWER_ENGINE_FACTORY_IID)
    Q_INTERFACES(PdfViewerEngineFactory)

public:
    PdfViewerEngine* makeEngine(QWidget* parent) override;
};
