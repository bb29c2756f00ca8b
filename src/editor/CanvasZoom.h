#pragma once

#include "model/Geometry.h"
#include "model/Node.h"
#include "model/SharedList.h"

#include <optional>

// The canvas's zoom arithmetic: a canvas point p shows at p × zoom + offset, all in view points.
namespace CanvasZoom {

// Zoom and offset of the canvas; offset.width is the x offset, offset.height the y offset.
struct Transform
{
    double zoom = 1.0;
    Size offset;

    friend bool operator==(const Transform &, const Transform &) = default;
};

constexpr double minZoom = 0.1;
constexpr double maxZoom = 5.0;
constexpr double minFitZoom = 0.2;
constexpr double maxFitZoom = 1.5;
constexpr Size defaultViewSize { 800, 600 };

// The transform at zoom z (limited to minZoom..maxZoom) that keeps the view point anchor over
// the same canvas point.
Transform around(const Transform &current, double zoom, Point anchor);

// The transform that centres the topics' bounding box in a view of the given size (the default
// size when either side is not positive); nothing for a map without topics.
std::optional<Transform> toFit(const SharedList<Node> &nodes, Size view, double padding);

} // namespace CanvasZoom
