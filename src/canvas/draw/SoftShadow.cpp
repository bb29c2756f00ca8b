#include "SoftShadow.h"

#include <QPainter>
#include <QPen>

namespace SoftShadow {

void paint(QPainter &painter, const QPainterPath &shape, const QColor &color, double blurRadius, QPointF offset)
{
    if (color.alpha() == 0)
        return;
    constexpr int kSteps = 3;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(offset);
    QColor step = color;
    step.setAlphaF(color.alphaF() / kSteps);
    // Each ring reaches a bit further out; stacked, they fade from the shape's edge outwards.
    for (int i = kSteps; i >= 1; --i) {
        const double reach = blurRadius * i / kSteps;
        QPen pen(step, 2 * reach, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        painter.strokePath(shape, pen);
    }
    painter.fillPath(shape, step);
    painter.restore();
}

} // namespace SoftShadow
