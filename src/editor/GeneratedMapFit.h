#pragma once

#include "model/Geometry.h"

#include <optional>

struct MindMap;

// How the view is fitted to a map that AI produced: the middle of the topics' centres lands in
// the middle of the canvas, at a zoom from 0.2 to 1.0 that leaves a margin around them.
namespace GeneratedMapFit {

struct View
{
    double zoom = 1;
    Size offset; // width: x offset, height: y offset (a point p shows at p * zoom + offset)

    friend bool operator==(const View &, const View &) = default;
};

// The zoom and offset for the map on a canvas of this size; none for a map without topics.
std::optional<View> fit(const MindMap &map, Size canvas);

} // namespace GeneratedMapFit
