/*
 * Finds the bounding box of the topics' positions, then picks a clamped zoom and an offset that
 * put its middle at the canvas's middle.
 */
#include "editor/GeneratedMapFit.h"

#include "model/MindMap.h"

#include <algorithm>

std::optional<GeneratedMapFit::View> GeneratedMapFit::fit(const MindMap &map, Size canvas)
{
    if (map.nodes.isEmpty())
        return std::nullopt;
    const Point first = map.nodes.first().position;
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Node &n : map.nodes) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minY = std::min(minY, n.position.y);
        maxY = std::max(maxY, n.position.y);
    }
    const double w = canvas.width;
    const double h = canvas.height;
    // For example, a width of 800 and an x span of 1000 give 640 / max(1200, 400) ≈ 0.53. A span
    // of 0 gives 640 / 400 = 1.6, which the cap below lowers to 1.0.
    const double zoomX = (w - 160) / std::max(maxX - minX + 200, w / 2);
    const double zoomY = (h - 160) / std::max(maxY - minY + 200, h / 2);
    const double zoom = std::max(std::min({ zoomX, zoomY, 1.0 }), 0.2);
    const double cx = (minX + maxX) / 2;
    const double cy = (minY + maxY) / 2;
    // The offset solves c × zoom + offset = half the canvas side for each axis.
    return View { zoom, Size(w / 2 - cx * zoom, h / 2 - cy * zoom) };
}
