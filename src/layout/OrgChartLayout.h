/*
 * Declares a layout that always draws a downward tree, with level, sibling and subtree spacings
 * fixed at construction.
 */
#pragma once

#include "layout/LayoutAlgorithm.h"

// An organisation chart: always a downward tree, with spacings of its own.
struct OrgChartLayout : LayoutAlgorithm
{
    // makeLayout gives 150, 120 and 50 for the orgChart choice.
    double levelSpacing = 0;
    double siblingSpacing = 0;
    double subtreeSpacing = 0;

    OrgChartLayout() = default;
    OrgChartLayout(double level, double sibling, double subtree)
        : levelSpacing(level)
        , siblingSpacing(sibling)
        , subtreeSpacing(subtree)
    {
    }

    LayoutResult layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const override;

    // Equal only when all three spacings match exactly as doubles.
    friend bool operator==(const OrgChartLayout &a, const OrgChartLayout &b)
    {
        return a.levelSpacing == b.levelSpacing && a.siblingSpacing == b.siblingSpacing
            && a.subtreeSpacing == b.subtreeSpacing;
    }
};
