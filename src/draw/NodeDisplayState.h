#pragma once

#include "draw/NodeMetrics.h"

#include "model/Geometry.h"
#include "model/HierarchicalConfig.h"
#include "model/Node.h"

#include <QColor>

#include <optional>

// What the canvas knows about a topic beyond the map: selection, editing, tree shape, depth and
// drag feedback. The export draws every topic with the default (plain) state.
struct NodeDisplayState
{
    bool isSelected = false;
    bool isEditing = false;
    bool hasChildren = false;
    bool isCollapsed = false;
    std::optional<double> depthFraction;
    std::optional<HierarchicalConfig> hierarchicalConfig;
    std::optional<QColor> dropTargetColor;
    bool isDraggingHandle = false;
    Point handleDragOffset;

    NodeMetrics metrics(const Node &node) const
    {
        return NodeMetrics::make(depthFraction, hierarchicalConfig, node.style.bold);
    }

    friend bool operator==(const NodeDisplayState &, const NodeDisplayState &) = default;
};
