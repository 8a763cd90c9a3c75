/*
 * Builds the program's QtPdfViewer and hands it back as both widget and viewer.
 */
#include "ui/EmbeddedViewer.h"

#include "charts/qt/QtPdfViewer.h"

EmbeddedViewer makeQtViewer(QWidget* parent, int clippedPixels) {
    auto* viewer = new QtPdfViewer(parent);
    viewer->setBottomMargin(clippedPixels);
    return {viewer, viewer};
}
