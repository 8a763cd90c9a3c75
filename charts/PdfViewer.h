#pragma once

#include <QString>

// The embedded chart viewer as both windows use it. Results are never read: a document that
// cannot be opened shows an empty view with a note.
class PdfViewer {
public:
    virtual ~PdfViewer() = default;

    // Hiding keeps the open document.
    virtual void setViewerVisible(bool visible) = 0;
    // Shows the file in place of any earlier document; an empty path gives an empty view.
    virtual void openDocument(const QString& path) = 0;
    // The page bar: page n of m and zoom.
    virtual void setNavigationBarVisible(bool visible) = 0;
};
