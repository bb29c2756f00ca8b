#pragma once

#include <QPainterPath>
#include <QStringView>

// Reads the path data of an SVG `d` attribute ("M4 12h16M14 6l6 6-6 6") into a painter path, so
// small drawings can be written in the notation icon designers use. Elliptical arcs become
// cubic curves. Reading stops at the first malformed command; what came before it is kept.
namespace SvgPathData {

QPainterPath parse(QStringView data);

} // namespace SvgPathData
