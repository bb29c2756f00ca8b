#pragma once

#include "model/Geometry.h"

#include <Qt>

#include <optional>

// One scroll-wheel step as the editor reads it, independent of the event that carried it.
struct ScrollInput
{
    // Pixel deltas for precise devices (touchpads), line steps for wheels.
    double deltaX = 0;
    double deltaY = 0;
    bool precise = false;
    Qt::KeyboardModifiers modifiers;
    // Where the pointer is, in view points; absent: the last position the canvas reported.
    std::optional<Point> pointer;

    // Ctrl, or the key Qt reports as Meta where Ctrl and Command trade places.
    bool zooms() const { return modifiers & (Qt::ControlModifier | Qt::MetaModifier); }

    friend bool operator==(const ScrollInput &, const ScrollInput &) = default;
};
