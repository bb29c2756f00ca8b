/*
 * Paints a shadow without pixel blur: paint shifts by the offset and stacks kLayers layers in one
 * faint colour, each outline stroke narrower than the one before, then a fill of the shape.
 */
#include "draw/SoftShadow.h"

#include <QPainter>
#include <QPen>

namespace SoftShadow {

namespace {

constexpr int kSteps = kLayers - 1;

} // namespace

QColor layerColor(const QColor &color)
{
    QColor step = color;
    // Alpha is split by kSteps (3): a colour of alpha 0.3 paints each layer at 0.1.
    step.setAlphaF(color.alphaF() / kSteps);
    return step;
}

void paintLayer(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, int layer)
{
    if (layer >= kSteps) {
        painter.fillPath(shape, color);
        return;
    }
    // Each ring reaches a bit further out; stacked, they fade from the shape's edge outwards.
    const double reach = blurRadius * (kSteps - layer) / kSteps;
    QPen pen(color, 2 * reach, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.strokePath(shape, pen);
}

void paint(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, QPointF offset)
{
    if (color.alpha() == 0)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    const QColor step = layerColor(color);
    for (int layer = 0; layer < kLayers; ++layer)
        paintLayer(painter, shape, step, blurRadius, layer);
    painter.restore();
}

} // namespace SoftShadow
