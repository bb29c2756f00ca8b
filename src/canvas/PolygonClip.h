#pragma once

#include <QPolygonF>
#include <QRectF>

// Cuts polygons to a rectangle, so an edge far larger than the view is filled as the part that
// can show instead of being rasterised whole.
namespace PolygonClip {

// The part of the polygon inside the rectangle (Sutherland-Hodgman); empty when none. Concave
// polygons may keep zero-width bridges along the rectangle's sides, which fill nothing.
QPolygonF toRect(const QPolygonF &polygon, const QRectF &rect);

} // namespace PolygonClip
