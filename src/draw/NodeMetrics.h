#pragma once

#include "model/HierarchicalConfig.h"

#include <QFont>

#include <optional>

// The sizes of one topic's box and text, in canvas points, following its depth when the map sizes
// topics by depth.
struct NodeMetrics
{
    double horizontalPadding = 12;
    double verticalPadding = 8;
    double titleSize = 15;
    double iconSize = 15;
    double emojiSize = 17;
    QFont::Weight weight = QFont::Medium;

    // depthFraction runs from 0 (root) to 1 (deepest); sizing by depth applies only when it and
    // the configuration are both given and the configuration's nodeSizing is on.
    static NodeMetrics make(
        std::optional<double> depthFraction, const std::optional<HierarchicalConfig> &config, bool bold);

    friend bool operator==(const NodeMetrics &, const NodeMetrics &) = default;
};
