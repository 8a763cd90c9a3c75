/*
 * Qt plugin root exported under the viewer-factory interface id: the host loads it and calls
 * makeViewer for each chart viewer it needs.
 */
#pragma once

#include "charts/qt/PdfViewerPlugin.h"

#include <QObject>

// The root object of libskyfolio-pdf.so: makes ChartViewers.
class PdfViewerPluginRoot : public QObject, public PdfViewerFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SKYFOLIO_PDF_VIEWER_FACTORY_IID)
    Q_INTERFACES(PdfViewerFactory)

public:
    PdfViewer* makeViewer(ViewerSession& session, QWidget* parent) override;
};
