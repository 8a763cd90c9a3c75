#pragma once

#include "charts/view/TileCache.h"

#include <QImage>

class QPdfDocument;

namespace TileRenderer {

// One tile of a page, as TileKey describes it, on white paper, turned, in night colours when
// asked: an RGB32 picture of key.rect's size, or a null one when the page cannot be rendered.
// Qt PDF takes its library lock for the render; the caller must not use the document on another
// thread meanwhile.
QImage render(QPdfDocument& document, const TileKey& key);

} // namespace TileRenderer
