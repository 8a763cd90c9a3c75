#pragma once

#include "charts/view/PageLayout.h"
#include "charts/view/TileCache.h"

#include <QColor>
#include <QRect>

class QPainter;

// Paints the chart view's frames from what its cache holds; it asks for nothing.
namespace PagePainter {

// The space around and between the pages: the desktop's dark shade by day, near black at night.
QColor surround(QColor day, bool night);
// Page `page` of `layout` at `rect` (the painter's pixels; `bounds` is what is in sight) on paper of
// the colours, from whatever the cache holds of it: the nearest scale first, each tile only where
// no nearer one has drawn (a scaled picture costs a frame's time if drawn over the whole view, and
// a deep zoom leaves several), tiles in the other colours only where nothing else is there. A page
// that cannot be rendered says so. `deviceScale` is device pixels per point.
void paintPage(QPainter& painter, const TileCache& cache, const PageLayout& layout, int page, QRect rect, QRect bounds,
               bool night, bool failed, qreal deviceScale);

} // namespace PagePainter
