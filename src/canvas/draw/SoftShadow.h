#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// A cheap blurred drop shadow: a few widening, faint copies of the shape, no pixel blur,
// so it costs the same at every zoom and in vector output.
namespace SoftShadow {

void paint(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, QPointF offset);

} // namespace SoftShadow
