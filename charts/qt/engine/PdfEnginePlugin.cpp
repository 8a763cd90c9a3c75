#include "charts/qt/engine/PdfEnginePlugin.h"

#include "charts/qt/engine/PdfPagesView.h"

PdfViewerEngine* PdfEnginePlugin::makeEngine(QWidget* parent) {
    return new PdfPagesView(parent);
}
