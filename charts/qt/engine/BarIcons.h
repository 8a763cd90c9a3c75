#pragma once

#include <QIcon>

// The page bar's icons: the desktop icon theme's where it has them, else the view's own, drawn as
// lines in the palette's text colour at whatever size and scale the bar asks for.
namespace BarIcons {

enum class Kind {
    PreviousPage,
    NextPage,
    ZoomOut,
    ZoomIn,
    FitWidth,
    FitPage,
    Rotate,
    NightMode,
    Follow,
    PlaceOnMap,
    More
};

QIcon icon(Kind kind);

} // namespace BarIcons
