#pragma once

#include "model/Geometry.h"

#include <optional>
#include <utility>

// The inner control points of a tree edge's curve: on the horizontal lines of its two ends, a third
// of the way across, so every edge leaves its parent and reaches its child horizontally.
namespace EdgeCurve {

// From a to b, both moved by the edge's bend offset when it has one.
std::pair<Point, Point> controlPoints(Point a, Point b, const std::optional<Point> &offset = std::nullopt);

} // namespace EdgeCurve
