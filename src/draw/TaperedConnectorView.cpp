/*
 * Paints a connector's precomputed outline paths; the connector overload builds them with
 * ConnectorOutline::of and delegates.
 */
#include "draw/TaperedConnectorView.h"

#include "model/Color.h"

#include <QPainter>

namespace TaperedConnectorView {

void paint(QPainter &painter, const TaperedConnector &connector, double opacity)
{
    paint(painter, ConnectorOutline::of(connector), connector.style, opacity);
}

void paint(QPainter &painter, const ConnectorOutline &outline, const EdgeStyle &style, double opacity)
{
    const QColor color = Color::fromHex(style.color);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplied so it composes with the opacity the caller already set.
    painter.setOpacity(painter.opacity() * opacity);
    painter.fillPath(outline.filled, color);
    if (style.dashed) {
        QColor contour = color;
        // The contour's alpha is always 0.5, whatever alpha the edge colour has.
        contour.setAlphaF(0.5);
        painter.fillPath(outline.dashedContour, contour);
    }
    painter.restore();
}

} // namespace TaperedConnectorView
