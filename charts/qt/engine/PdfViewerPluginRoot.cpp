/*
 * Plugin factory that answers each viewer request with a new ChartViewer parented to the given
 * widget.
 */
#include "charts/qt/engine/PdfViewerPluginRoot.h"

#include "charts/qt/engine/ChartViewer.h"

PdfViewer* PdfViewerPluginRoot::makeViewer(ViewerSession& session, QWidget* parent) {
    return new ChartViewer(session, parent);
}
