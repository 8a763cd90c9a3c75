#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

class QWidget;

// The part of the chart viewer that works on Qt PDF. It lives in a plugin of its own,
// libskyfolio-pdf.so beside the program, which QtPdfViewer loads once the program's first frame is
// on screen: Qt PDF and the libraries it brings then cost the start nothing. The engine's widget
// fills QtPdfViewer, which shows and hides it.
class PdfViewerEngine {
public:
    virtual ~PdfViewerEngine() = default;

    // The engine's widget, a child of the parent it was made for.
    virtual QWidget* widget() = 0;
    // Shows the file in place of any earlier document; an empty path gives an empty view.
    virtual void openDocument(const QString& path) = 0;
    // The page bar: page n of m and zoom.
    virtual void setNavigationBarVisible(bool visible) = 0;
    virtual void setBottomMargin(int pixels) = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual qreal zoom() const = 0;
    virtual bool fitsWidth() const = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void fitWidth() = 0;
    // Turns the pages a quarter turn clockwise; rotation() is 0, 90, 180 or 270.
    virtual void rotate() = 0;
    virtual int rotation() const = 0;
    // Whether the document is open and everything in sight is drawn from tiles at the current scale.
    virtual bool isSettled() const = 0;
    // Tiles of pages rendered since the engine was made.
    virtual quint64 tilesRendered() const = 0;
};

// The plugin's root object: makes the engines.
class PdfViewerEngineFactory {
public:
    virtual ~PdfViewerEngineFactory() = default;

    // A new engine whose widget is a child of `parent`.
    virtual PdfViewerEngine* makeEngine(QWidget* parent) = 0;
};

// The number after the slash is the interface's version: it changes with any change to the two
// classes above, so that a plugin made for other ones is refused.
#define SKYFOLIO_PDF_VIEWER_ENGINE_FACTORY_IID "org.skyfolio.PdfViewerEngineFactory/2"
Q_DECLARE_INTERFACE(PdfViewerEngineFactory, SKYFOLIO_PDF_VIEWER_ENGINE_FACTORY_IID)

namespace PdfViewerEnginePlugin {
// The plugin's file name, found beside the program.
inline constexpr char FileName[] = "libskyfolio-pdf.so";
} // namespace PdfViewerEnginePlugin
