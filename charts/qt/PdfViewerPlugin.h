#pragma once

#include <QObject>
#include <QtGlobal>

class PdfViewer;
class QWidget;
class ViewerSession;

// The chart view on Qt PDF lives in a plugin of its own, libskyfolio-pdf.so beside the program,
// which QtPdfViewer loads once the program's first frame is on screen: Qt PDF and the libraries it
// brings then cost the start nothing. Its root object makes the viewers, each the PdfViewer the
// windows use, no more.
class PdfViewerFactory {
public:
    virtual ~PdfViewerFactory() = default;

    // A new viewer whose widget is a child of `parent`. The viewers share `session` (where each
    // chart was left, night mode), which outlives them.
    virtual PdfViewer* makeViewer(ViewerSession& session, QWidget* parent) = 0;
};

// The number after the slash is the interface's version, so that a plugin made for another one is
// refused. It changes with any change to a type that crosses between the program and the plugin,
// each laid out alike on both sides:
// - this class and PdfViewer (charts/PdfViewer.h);
// - ViewerSession (with its reading threads) and ChartPlace (charts/view/ViewerSession.h), which the
//   viewers share, and what its sources hand them: ChartGeoreference, PageGeoreference,
//   GeoViewport, Placement, GeoTransform, Affine, ControlPoint, GeoPosition, AirportRunways
//   (charts/geo/);
// - AircraftMark (charts/AircraftMark.h).
#define SKYFOLIO_PDF_VIEWER_FACTORY_IID "org.skyfolio.PdfViewerFactory/6"
Q_DECLARE_INTERFACE(PdfViewerFactory, SKYFOLIO_PDF_VIEWER_FACTORY_IID)

namespace PdfViewerPlugin {
// The plugin's file name, found beside the program.
inline constexpr char FileName[] = "libskyfolio-pdf.so";
} // namespace PdfViewerPlugin
