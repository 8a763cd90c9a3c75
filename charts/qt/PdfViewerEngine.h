#pragma once

#include "charts/PdfViewer.h"

#include <QtGlobal>

class QWidget;

// The part of the chart viewer that works on Qt PDF. It lives in a library of its own,
// libskyfolio-pdf.so beside the program, which QtPdfViewer loads once the program's first frame is
// on screen: Qt PDF and the libraries it brings then cost the start nothing.
class PdfViewerEngine : public PdfViewer {
public:
    // The engine's widget, a child of the parent it was made for.
    virtual QWidget* widget() = 0;
    virtual void setBottomMargin(int pixels) = 0;
    virtual int pageCount() const = 0;
    virtual int currentPage() const = 0;
    virtual qreal zoom() const = 0;
    virtual bool fitsWidth() const = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    virtual void fitWidth() = 0;
    virtual bool isLayingOut() const = 0;
};

namespace PdfViewerEngineLibrary {
// The library's file name (and soname), found beside the program.
inline constexpr char FileName[] = "libskyfolio-pdf.so";
// Its one entry point, a MakeEngine: a new engine whose widget is a child of `parent`.
inline constexpr char MakeEngineSymbol[] = "skyfolioMakePdfViewerEngine";
using MakeEngine = PdfViewerEngine* (*)(QWidget* parent);
} // namespace PdfViewerEngineLibrary
