#pragma once

#include <functional>

class PdfViewer;
class QWidget;

// A window's chart viewer, made as a child of `parent`: the widget to place and the viewer to
// drive, one object seen two ways.
struct EmbeddedViewer {
    QWidget* widget;
    PdfViewer* viewer;
};

// Makes a window's chart viewer. `clippedPixels` is how much of it the window's layout clips at
// the bottom: the viewer may leave that much blank space after the last page, so that the end of
// the last page can still be scrolled into sight. main() gives both windows makeQtViewer; tests
// may give their own.
using ViewerFactory = std::function<EmbeddedViewer(QWidget* parent, int clippedPixels)>;

// The program's chart viewer, a QtPdfViewer.
EmbeddedViewer makeQtViewer(QWidget* parent, int clippedPixels);
