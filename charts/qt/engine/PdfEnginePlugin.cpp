#include "charts/qt/engine/PdfEnginePlugin.h"

#include "charts/qt/engine/ChartView.h"

#include <malloc.h>

PdfEnginePlugin::PdfEnginePlugin() {
    // Pictures of pages come and go by the megabyte. By default the C library raises the size from
    // which it maps memory of its own each time such a block is freed, and then keeps the freed
    // memory of later ones: a fixed threshold gives every picture back to the system when it goes.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
}

PdfViewerEngine* PdfEnginePlugin::makeEngine(QWidget* parent) {
    return new ChartView(m_session, parent);
}
