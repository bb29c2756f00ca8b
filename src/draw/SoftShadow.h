#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

class QPainter;

// A cheap blurred drop shadow: a few widening, faint copies of the shape, no pixel blur,
// so it costs the same at every zoom and in vector output.
namespace SoftShadow {

// The rings around the shape, widest first, then the shape itself: kLayers layers in all.
constexpr int kLayers = 4;

void paint(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, QPointF offset);

// The colour every layer is painted with.
QColor layerColor(const QColor &color);
// Paints one layer (0 to kLayers - 1) in color, with no offset.
void paintLayer(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, int layer);

} // namespace SoftShadow
