/*
 * Renders a map for export by shifting every canvas position by (dx, dy) and handing the result to
 * the canvas's own connector and topic painters. The constructor indexes the first topic with each
 * id so that edges find their ends without scanning the list. paint passes the negated bounds
 * origin, so the bounds' top-left corner lands at (0, 0). Each render uses its own shadow cache,
 * and it uses the layout cache given at construction when there is one.
 */
#include "interchange/ExportCanvasView.h"

#include "draw/EdgeCurve.h"
#include "draw/NodeLayoutCache.h"
#include "draw/NodeView.h"
#include "draw/SoftShadowCache.h"
#include "draw/TaperedConnectorView.h"
#include "model/Color.h"

#include <QPainter>

ExportCanvasView::ExportCanvasView(MindMap mindMap, Rect bounds, NodeLayoutCache *layouts)
    : m_mindMap(std::move(mindMap))
    , m_bounds(bounds)
    , m_layouts(layouts)
{
    // Only the first topic with a given id is indexed; later duplicates are skipped. Edges
    // therefore attach to the earliest one, while every duplicate is still painted as a topic.
    m_firstIndex.reserve(m_mindMap.nodes.size());
    for (qsizetype i = 0; i < m_mindMap.nodes.size(); ++i) {
        if (!m_firstIndex.contains(m_mindMap.nodes.at(i).id))
            m_firstIndex.insert(m_mindMap.nodes.at(i).id, i);
    }
}

const Node *ExportCanvasView::firstNode(const QUuid &id) const
{
    const auto it = m_firstIndex.constFind(id);
    return it == m_firstIndex.cend() ? nullptr : &m_mindMap.nodes.at(*it);
}

void ExportCanvasView::paint(QPainter &painter) const
{
    // Example: bounds with origin (-40, 25) shift every point by (40, -25), so a topic at (-40,
    // 25) is drawn at (0, 0).
    paintCanvasLayers(painter, -m_bounds.origin.x, -m_bounds.origin.y);
}

void ExportCanvasView::paintCanvasLayers(QPainter &painter, double dx, double dy) const
{
    // The fill starts at (0, 0), not at the shifted origin, so it covers the bounds only when the
    // painter's origin is the bounds' corner.
    painter.fillRect(
        QRectF(0, 0, m_bounds.size.width, m_bounds.size.height), Color::fromHex(m_mindMap.canvas.background));
    // Edges are painted before topics, so the topics cover the connectors' ends.
    for (const Edge &edge : m_mindMap.edges) {
        if (const auto c = connector(edge, dx, dy))
            TaperedConnectorView::paint(painter, *c);
    }
    SoftShadowCache shadows; // for this render only
    NodeLayoutCache ownLayouts;
    // Without a cache from the constructor, layouts are cached for this call only and are thrown
    // away afterwards.
    NodeLayoutCache *layouts = m_layouts ? m_layouts : &ownLayouts;
    for (const Node &node : m_mindMap.nodes)
        paintNodeView(painter, node, dx, dy, &shadows, layouts);
}

std::optional<TaperedConnector> ExportCanvasView::connector(const Edge &edge, double dx, double dy) const
{
    const Node *from = firstNode(edge.from);
    const Node *to = firstNode(edge.to);
    // An edge whose end topic is missing is left out rather than drawn to nowhere.
    if (!from || !to)
        return std::nullopt;
    // The export draws the plain curve: no bend offset and no sizing by depth.
    const Point shift(dx, dy);
    const Point a = from->position + shift;
    const Point b = to->position + shift;
    const auto [c1, c2] = EdgeCurve::controlPoints(a, b);
    return TaperedConnector { a, b, c1, c2, edge.style, std::nullopt };
}

void ExportCanvasView::paintNodeView(
    QPainter &painter, const Node &node, double dx, double dy, SoftShadowCache *shadows, NodeLayoutCache *layouts) const
{
    // The topic is copied so that it can be moved without changing the stored map.
    Node shifted = node;
    shifted.position = node.position + Point(dx, dy);
    const NodeDisplayState plain;
    const NodeMetrics metrics = plain.metrics(shifted);
    if (layouts) {
        NodeView(shifted, plain, layouts->layout(shifted, metrics, false)).paint(painter, shadows);
        return;
    }
    const NodeLayout layout = NodeLayout::compute(shifted, metrics, false);
    NodeView(shifted, plain, layout).paint(painter, shadows);
}
