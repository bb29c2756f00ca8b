#pragma once

#include <QColor>

// How far apart two colours read, by the relative luminance of sRGB colours, and the colour of
// a small mark that must stand out from what lies around it.
namespace ColorContrast {

// The least ratio at which a mark (a dot, a box's edge, a chosen segment) still reads against
// what lies around it.
constexpr double minimumForMarks = 3.0;

// The relative luminance of a colour's opaque part, from 0 (black) to 1 (white).
double luminance(const QColor &color);
// The colour seen where color, with its opacity, is painted over the opaque colour below.
QColor over(const QColor &color, const QColor &below);
// The contrast ratio (1 to 21) of color painted over the opaque background.
double ratio(const QColor &color, const QColor &background);
// The preferred colour when it stands out from the background by minimumForMarks; otherwise
// black or white, whichever stands out more.
QColor standingOut(const QColor &preferred, const QColor &background);

} // namespace ColorContrast
