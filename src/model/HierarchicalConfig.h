#pragma once

#include "model/EdgeStyle.h"

// Sizing of edges and topics by their depth in the tree. The member defaults are the
// default configuration that every new map carries.
struct HierarchicalConfig
{
    bool edgeSizing = true;
    double rootEdgeWidth = 15;
    double leafEdgeWidth = 5;
    bool nodeSizing = false;
    double rootFontSize = 17;
    double leafFontSize = 12;
    double rootPadding = 14;
    double leafPadding = 8;
    EdgeStyle::TaperEasing decayFunction = EdgeStyle::TaperEasing::linear;

    friend bool operator==(const HierarchicalConfig &, const HierarchicalConfig &) = default;
};
