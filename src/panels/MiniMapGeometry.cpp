#include "panels/MiniMapGeometry.h"

#include "model/MindMap.h"

#include <algorithm>

std::optional<MiniMapGeometry> MiniMapGeometry::of(const MindMap &map, QSizeF miniMapSize)
{
    if (map.nodes.isEmpty())
        return std::nullopt;
    double minX = map.nodes.at(0).position.x, maxX = minX;
    double minY = map.nodes.at(0).position.y, maxY = minY;
    for (const Node &n : map.nodes) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minY = std::min(minY, n.position.y);
        maxY = std::max(maxY, n.position.y);
    }
    MiniMapGeometry g;
    g.originX = minX - margin;
    g.originY = minY - margin;
    g.extentWidth = (maxX + margin) - g.originX;
    g.extentHeight = (maxY + margin) - g.originY;
    g.scale = std::min(miniMapSize.width() / g.extentWidth, miniMapSize.height() / g.extentHeight);
    return g;
}

QPointF MiniMapGeometry::toMiniMap(QPointF p) const
{
    return { (p.x() - originX) * scale, (p.y() - originY) * scale };
}

QPointF MiniMapGeometry::toCanvas(QPointF q) const
{
    return { q.x() / scale + originX, q.y() / scale + originY };
}

QRectF MiniMapGeometry::viewport(QSizeF canvasSize, QSizeF offset, double zoom) const
{
    return { (-offset.width() / zoom - originX) * scale, (-offset.height() / zoom - originY) * scale,
        canvasSize.width() / zoom * scale, canvasSize.height() / zoom * scale };
}

QSizeF MiniMapGeometry::offsetCentring(QPointF q, QSizeF canvasSize, double zoom) const
{
    const QPointF p = toCanvas(q);
    return { canvasSize.width() * 0.5 - p.x() * zoom, canvasSize.height() * 0.5 - p.y() * zoom };
}
