#include "draw/ConnectorOutline.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace {

double signedArea(const QPolygonF &polygon)
{
    double sum = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at((i + 1) % polygon.size());
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum / 2;
}

} // namespace

ConnectorOutline ConnectorOutline::of(const TaperedConnector &connector)
{
    ConnectorOutline out;
    const QPolygonF body = connector.bodyOutline();
    QPolygonF head = connector.arrowHeadTriangle();
    out.body.setFillRule(Qt::WindingFill);
    out.body.addPolygon(body);
    out.body.closeSubpath();
    out.filled = out.body;
    if (!head.isEmpty()) {
        out.arrowHead.setFillRule(Qt::WindingFill);
        out.arrowHead.addPolygon(head);
        out.arrowHead.closeSubpath();
        // With both turning the same way the winding numbers add up where they overlap
        // instead of cancelling into a hole.
        if ((signedArea(body) < 0) != (signedArea(head) < 0))
            std::reverse(head.begin(), head.end());
        out.filled.addPolygon(head);
        out.filled.closeSubpath();
    }
    if (connector.style.dashed) {
        QPainterPathStroker stroker;
        stroker.setWidth(1.0);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setMiterLimit(10);
        stroker.setDashPattern(QList<qreal> { 5, 5 }); // in widths; the width is 1
        stroker.setDashOffset(0);
        out.dashedContour = stroker.createStroke(out.body);
    }
    return out;
}
