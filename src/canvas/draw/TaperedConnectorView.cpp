/*
 * Paints a tapered connector: it fills body and head in the edge's colour and, for a dashed edge,
 * strokes a half-transparent dashed contour over the body.
 */
#include "TaperedConnectorView.h"

#include "model/Color.h"

#include <QPainter>
#include <QPen>

namespace TaperedConnectorView {

void paint(QPainter &painter, const TaperedConnector &connector, double opacity)
{
    // Builds the outline anew on every call; callers that draw often can pass a cached
    // ConnectorOutline to the other overload.
    paint(painter, ConnectorOutline::of(connector), connector.style, opacity);
}

void paint(QPainter &painter, const ConnectorOutline &outline, const EdgeStyle &style, double opacity)
{
    const QColor color = Color::fromHex(style.color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(painter.opacity() * opacity);
    painter.fillPath(outline.filled, color);
    if (style.dashed) {
        QColor contour = color;
        contour.setAlphaF(0.5);
        QPen pen(contour, 1.0, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        pen.setDashPattern({ 5, 5 }); // in pen widths; the width is 1
        pen.setDashOffset(0);
        painter.strokePath(outline.body, pen);
    }
    painter.restore();
}

} // namespace TaperedConnectorView
