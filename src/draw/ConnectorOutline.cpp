#include "draw/ConnectorOutline.h"

#include "draw/ContourDashes.h"

#include <QPainterPathStroker>

#include <algorithm>

namespace {

// The contour's dashes: 5 points drawn, 5 left out, stroked 1 wide with mitred corners, which
// reach at most the miter limit (10 widths) from the dash's line.
constexpr double kDash = 5;
constexpr double kContourWidth = 1;
constexpr double kMiterLimit = 10;
constexpr double kDashReach = kMiterLimit * kContourWidth + 1;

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

ConnectorOutline ConnectorOutline::of(const TaperedConnector &connector, const std::optional<QRectF> &dashesWithin)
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
        QPainterPath dashes;
        for (const QPolygonF &dash : ContourDashes::of(body, kDash, kDash, dashesWithin, kDashReach))
            dashes.addPolygon(dash);
        QPainterPathStroker stroker;
        stroker.setWidth(kContourWidth);
        stroker.setCapStyle(Qt::FlatCap);
        stroker.setJoinStyle(Qt::MiterJoin);
        stroker.setMiterLimit(kMiterLimit);
        out.dashedContour = stroker.createStroke(dashes);
    }
    return out;
}
