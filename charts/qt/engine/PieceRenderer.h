#pragma once

#include "charts/view/PieceCache.h"

#include <QImage>

class QPdfDocument;

namespace PieceRenderer {

// One piece of a page, as PieceKey describes it, on white paper, turned, in night colours when
// asked: an RGB32 picture of key.rect's size, or a null one when the page cannot be rendered.
// Qt PDF takes its library lock for the render; the caller must not use the document on another
// thread meanwhile.
QImage render(QPdfDocument& document, const PieceKey& key);

} // namespace PieceRenderer
