#pragma once

#include "layout/LayoutAlgorithm.h"

// A map that grows to both sides: the roots at the canvas centre, their children alternately
// to the right and to the left, each deeper level one step further out on the same side. Each
// child gets a band one sibling spacing tall per leaf below it, so subtrees never overlap. The
// result is not re-centred.
struct LeftRightTreeLayout : LayoutAlgorithm
{
    double levelSpacing = 0; // horizontal step from one depth to the next
    double siblingSpacing = 0; // vertical step between siblings

    LeftRightTreeLayout() = default;
    LeftRightTreeLayout(double level, double sibling)
        : levelSpacing(level)
        , siblingSpacing(sibling)
    {
    }

    // A topic that several parents reach keeps the first point it gets; later parents skip it
    // and its subtree, which also ends every cycle a root reaches.
    LayoutResult layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const override;

    friend bool operator==(const LeftRightTreeLayout &a, const LeftRightTreeLayout &b)
    {
        return a.levelSpacing == b.levelSpacing && a.siblingSpacing == b.siblingSpacing;
    }
};
