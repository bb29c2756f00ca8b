#include "editor/CanvasZoom.h"

#include <algorithm>
#include <cmath>

namespace CanvasZoom {

namespace {

// Extra span around the topics' centres, so the outermost topics are not cut in half.
constexpr double extraSpan = 200;

} // namespace

Transform around(const Transform &current, double zoom, Point anchor)
{
    // A zoom that is no number, or a current zoom that cannot be divided by, would spread NaN
    // through the offset and lose the canvas for good.
    if (std::isnan(zoom))
        return current;
    if (!(current.zoom > 0) || !std::isfinite(current.zoom))
        return { std::clamp(zoom, minZoom, maxZoom), current.offset };
    const double z = std::clamp(zoom, minZoom, maxZoom);
    const double r = z / current.zoom;
    const Size offset((1 - r) * anchor.x + r * current.offset.width, (1 - r) * anchor.y + r * current.offset.height);
    return { z, offset };
}

std::optional<Transform> toFit(const SharedList<Node> &nodes, Size view, double padding)
{
    if (nodes.isEmpty())
        return std::nullopt;
    double minX = nodes.first().position.x, maxX = minX;
    double minY = nodes.first().position.y, maxY = minY;
    for (const Node &n : nodes) {
        minX = std::min(minX, n.position.x);
        maxX = std::max(maxX, n.position.x);
        minY = std::min(minY, n.position.y);
        maxY = std::max(maxY, n.position.y);
    }
    const Size size = view.width > 0 && view.height > 0 ? view : defaultViewSize;
    const double w = size.width;
    const double h = size.height;
    // The divisor never falls below half the view, so a small map is not blown up.
    const double zx = (w - 2 * padding) / std::max(maxX - minX + extraSpan, w / 2);
    const double zy = (h - 2 * padding) / std::max(maxY - minY + extraSpan, h / 2);
    const double z = std::clamp(std::min(zx, zy), minFitZoom, maxFitZoom);
    return Transform { z, Size(w / 2 - (minX + maxX) / 2 * z, h / 2 - (minY + maxY) / 2 * z) };
}

} // namespace CanvasZoom
