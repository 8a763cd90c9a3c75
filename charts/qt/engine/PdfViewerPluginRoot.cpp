#include "charts/qt/engine/PdfViewerPluginRoot.h"

#include "charts/qt/engine/ChartView.h"

PdfViewer* PdfViewerPluginRoot::makeViewer(ViewerSession& session, QWidget* parent) {
    return new ChartView(session, parent);
}
