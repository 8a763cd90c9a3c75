#pragma once

#include <QImage>
#include <QRgb>

// Night colours for charts: dark paper and light ink with every hue kept. Lightness is inverted in
// the OKLab colour space (L' = 1 - L) while the colour's a and b stay, so magenta stays magenta,
// red red, blue blue and green green; where the result lies outside sRGB its chroma is reduced
// until it fits, the hue still kept. A plain RGB inversion would turn magenta green.
namespace NightColours {

QRgb night(QRgb colour);
// Every pixel of an RGB32 or ARGB32 picture, in place; alpha is kept.
void apply(QImage& image);

} // namespace NightColours
