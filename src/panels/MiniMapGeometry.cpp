/*
 * Maps between canvas coordinates and the mini map, using the bounding box of topic centres. of()
 * measures that box and pads it by margin. It then picks one uniform scale that fits, stretches
 * either axis to at least minContentSide, and centres the result with insets. toMiniMap and
 * toCanvas invert each other through those fields. viewport and offsetCentring pass the canvas's
 * offset and zoom through them, while visibleViewport only adjusts an already mapped rectangle
 * against its frame.
 */
#include "panels/MiniMapGeometry.h"

#include "model/MindMap.h"

#include <algorithm>

std::optional<MiniMapGeometry> MiniMapGeometry::of(const MindMap &map, QSizeF miniMapSize)
{
    if (map.nodes.isEmpty())
        return std::nullopt;
    // Starting from the first topic means the loop needs no sentinel extremes. Topic sizes are not
    // included, only positions.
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
    // Each extent is at least 2 × margin = 100, even for a single topic, so the divisions below
    // never divide by zero.
    g.extentWidth = (maxX + margin) - g.originX;
    g.extentHeight = (maxY + margin) - g.originY;
    // For example, extents of 10000 × 100 in a 200 × 150 mini map give min(0.02, 1.5) = 0.02.
    g.scale = std::min(miniMapSize.width() / g.extentWidth, miniMapSize.height() / g.extentHeight);
    g.scaleX = std::max(g.scale, std::min(minContentSide, miniMapSize.width()) / g.extentWidth);
    // Continuing the example, scaleY = max(0.02, 8/100) = 0.08, so the map is drawn 8 points tall
    // instead of 2.
    g.scaleY = std::max(g.scale, std::min(minContentSide, miniMapSize.height()) / g.extentHeight);
    // Continuing, insetX = (200 − 200)/2 = 0 and insetY = (150 − 8)/2 = 71.
    g.insetX = std::max(0.0, (miniMapSize.width() - g.extentWidth * g.scaleX) / 2);
    g.insetY = std::max(0.0, (miniMapSize.height() - g.extentHeight * g.scaleY) / 2);
    return g;
}

QPointF MiniMapGeometry::toMiniMap(QPointF p) const
{
    return { (p.x() - originX) * scaleX + insetX, (p.y() - originY) * scaleY + insetY };
}

QPointF MiniMapGeometry::toCanvas(QPointF q) const
{
    return { (q.x() - insetX) / scaleX + originX, (q.y() - insetY) / scaleY + originY };
}

QRectF MiniMapGeometry::viewport(QSizeF canvasSize, QSizeF offset, double zoom) const
{
    // The view's top-left shows the canvas point −offset/zoom, since offsetCentring treats a point
    // p as drawn at p × zoom + offset.
    const QPointF topLeft = toMiniMap({ -offset.width() / zoom, -offset.height() / zoom });
    return { topLeft, QSizeF(canvasSize.width() / zoom * scaleX, canvasSize.height() / zoom * scaleY) };
}

QRectF MiniMapGeometry::visibleViewport(const QRectF &viewport, const QRectF &frame)
{
    const auto side = [](double from, double length, double frameFrom, double frameLength) {
        // A short side grows about its centre. For example, length 4 at 100 becomes length 12 at
        // 96.
        if (length < minViewportSide) {
            from += (length - minViewportSide) / 2; // grown about its centre
            length = minViewportSide;
        }
        const double reach = std::min(minViewportSide, frameLength);
        // At least reach points stay inside the frame. For a frame from 0 to 200 and length 12,
        // from is clamped to [0, 188].
        from = std::clamp(from, frameFrom - length + reach, frameFrom + frameLength - reach);
        return std::pair(from, length);
    };
    const auto [x, width] = side(viewport.x(), viewport.width(), frame.x(), frame.width());
    const auto [y, height] = side(viewport.y(), viewport.height(), frame.y(), frame.height());
    return { x, y, width, height };
}

QSizeF MiniMapGeometry::offsetCentring(QPointF q, QSizeF canvasSize, double zoom) const
{
    const QPointF p = toCanvas(q);
    // Solves p × zoom + offset = half the canvas size for offset.
    return { canvasSize.width() * 0.5 - p.x() * zoom, canvasSize.height() * 0.5 - p.y() * zoom };
}
