#pragma once

#include "charts/AircraftMark.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The chart viewer as both windows use it: the one interface between the windows and the viewer,
// carried by the plugin too. Results are never read: a document that cannot be opened shows an
// empty view with a note. What tests and benchmarks read of the view (zoom, tiles rendered, ...) is
// not here: they read the chart view's properties.
class PdfViewer {
public:
    virtual ~PdfViewer() = default;

    // The viewer's widget, a child of the parent it was made for, which owns it.
    virtual QWidget* widget() = 0;
    // Hiding keeps the open document.
    virtual void setViewerVisible(bool visible) = 0;
    // Shows the file in place of any earlier document; an empty path gives an empty view.
    virtual void openDocument(const QString& path) = 0;
    // The page bar: page n of m and zoom.
    virtual void setNavigationBarVisible(bool visible) = 0;
    // Where the aircraft is, drawn on every page whose georeference places it; none until a
    // position arrives.
    virtual void setAircraft(const std::optional<AircraftMark>& aircraft) = 0;
    // A widget of the window's own, shown at the end of the page bar (the aircraft item); the viewer
    // makes it its child. Null shows none.
    virtual void setBarItem(QWidget* item) = 0;
};

// Makes a window's chart viewer as a child of `parent`. `clippedPixels` is how much of it the
// window's layout clips at the bottom: the viewer keeps its pages and scroll bars above that, so
// that the end of the last page can still be scrolled into sight. main() gives both windows the
// program's viewer (qtViewers); tests may give their own.
using ViewerFactory = std::function<PdfViewer*(QWidget* parent, int clippedPixels)>;
