/*
 * Computes a relationship curve's geometry and paints it. controlPoint feeds curvePath, which both
 * the dashed stroke in paint and the tap band in hitPath use, while midPoint evaluates the same
 * quadratic at its middle.
 */
#include "draw/RelationshipLine.h"

#include "model/Color.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>

Point RelationshipLine::controlPoint() const
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const Point offset = controlOffset.value_or(Point());
    // Moves the chord's midpoint along the perpendicular (-dy, dx) scaled by 0.2: from (0,0) to
    // (10,0) gives (5, 2) before the user's offset is added.
    return Point((from.x + to.x) / 2 - 0.2 * dy + offset.x, (from.y + to.y) / 2 + 0.2 * dx + offset.y);
}

QPainterPath RelationshipLine::curvePath() const
{
    QPainterPath path(from.toQPointF());
    path.quadTo(controlPoint().toQPointF(), to.toQPointF());
    return path;
}

QPainterPath RelationshipLine::hitPath() const
{
    QPainterPathStroker stroker;
    stroker.setWidth(15);
    // Butt ends: the band stops where the curve does instead of reaching past the topic centres.
    stroker.setCapStyle(Qt::FlatCap);
    return stroker.createStroke(curvePath());
}

Point RelationshipLine::midPoint() const
{
    const Point c = controlPoint();
    // The quadratic Bezier at t = 0.5 weights start, control and end by 1/4, 1/2 and 1/4.
    return Point(0.25 * from.x + 0.5 * c.x + 0.25 * to.x, 0.25 * from.y + 0.5 * c.y + 0.25 * to.y);
}

void RelationshipLine::paint(QPainter &painter) const
{
    QColor lineColor = Color::fromHex(color);
    lineColor.setAlphaF(0.6f);
    constexpr double kWidth = 1.5;
    QPen pen(lineColor, kWidth, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setDashPattern({ 8 / kWidth, 4 / kWidth }); // Qt counts dashes in pen widths
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(curvePath(), pen);
    painter.restore();
}
