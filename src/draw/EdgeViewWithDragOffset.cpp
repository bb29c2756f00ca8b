/*
 * Builds an edge's drawn state from its edge and both topics, then derives every drawing value
 * from that snapshot. The ends are shifted by the drag when their topic is selected, the curve
 * runs through them, and the bend handle sits on that curve. Painting draws either a translucent
 * straight preview while dragging or the tapered connector, reusing a cached outline when a cache
 * is given.
 */
#include "draw/EdgeViewWithDragOffset.h"

#include "draw/ConnectorCache.h"
#include "draw/EdgeCurve.h"
#include "draw/TaperedConnectorView.h"
#include "model/Color.h"

#include <QPainter>
#include <QPen>

EdgeViewWithDragOffset EdgeViewWithDragOffset::make(const Edge &edge, const Node &fromNode, const Node &toNode,
    const QSet<QUuid> &selectedNodeIDs, Point dragTranslation, bool isSelected,
    const std::optional<EdgeStyle::TaperConfig> &effectiveTaper)
{
    // Only the positions and two selection flags are copied, so the defaulted equality compares
    // these rather than whole nodes or the set.
    return { edge, fromNode.position, toNode.position, selectedNodeIDs.contains(fromNode.id),
        selectedNodeIDs.contains(toNode.id), dragTranslation, isSelected, effectiveTaper };
}

Point EdgeViewWithDragOffset::startPoint() const
{
    return fromSelected ? fromPosition + dragTranslation : fromPosition;
}

Point EdgeViewWithDragOffset::endPoint() const
{
    return toSelected ? toPosition + dragTranslation : toPosition;
}

bool EdgeViewWithDragOffset::showsDragPreview() const
{
    // Any nonzero component counts as a drag. With no drag, or with a drag of topics that are not
    // on this edge, the full connector is drawn.
    const bool dragging = dragTranslation.x != 0 || dragTranslation.y != 0;
    return dragging && (fromSelected || toSelected);
}

TaperedConnector EdgeViewWithDragOffset::connector() const
{
    const Point a = startPoint();
    const Point b = endPoint();
    // The bend offset is added to the control points of the possibly dragged ends.
    const auto [c1, c2] = EdgeCurve::controlPoints(a, b, edge.controlPointOffset);
    return TaperedConnector { a, b, c1, c2, edge.style, effectiveTaper };
}

double EdgeViewWithDragOffset::opacity() const
{
    return isSelected ? 1.0 : 0.8;
}

Point EdgeViewWithDragOffset::bendHandlePosition() const
{
    // The connector is rebuilt on each call, so the handle follows the dragged ends and the
    // offset.
    return Point(connector().pointAt(0.5));
}

void EdgeViewWithDragOffset::paint(QPainter &painter, ConnectorCache *cache) const
{
    if (showsDragPreview()) {
        // The preview uses the edge's own colour at 60% opacity and a fixed width of 2, ignoring
        // taper and opacity().
        QColor color = Color::fromHex(edge.style.color);
        color.setAlphaF(0.6f);
        QPen pen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(pen);
        painter.drawLine(startPoint().toQPointF(), endPoint().toQPointF());
        painter.restore();
        // Returning here means no connector is built or cached during a drag.
        return;
    }
    const TaperedConnector c = connector();
    // The outline is looked up by edge id with the current connector. Style and opacity are passed
    // beside it.
    if (cache)
        TaperedConnectorView::paint(painter, cache->outline(edge.id, c), c.style, opacity());
    else
        TaperedConnectorView::paint(painter, c, opacity());
}
