#pragma once

#include "layout/LayoutAlgorithm.h"

// A tidy tree growing along one axis, every leaf on its own slot of the other axis and
// each parent midway over its children; the result is centred on the canvas.
struct TreeLayout : LayoutAlgorithm
{
    // horizontal: the tree grows towards +x, leaves spread along y.
    // vertical: the tree grows downwards (+y), leaves spread along x.
    enum class Orientation { horizontal, vertical };

    Orientation orientation = Orientation::horizontal;
    double levelSpacing = 0; // depth d sits at d × levelSpacing before centring
    double siblingSpacing = 0; // from one leaf slot to the next
    double subtreeSpacing = 0; // extra gap between the subtrees of consecutive children

    TreeLayout() = default;
    TreeLayout(Orientation o, double level, double sibling, double subtree)
        : orientation(o)
        , levelSpacing(level)
        , siblingSpacing(sibling)
        , subtreeSpacing(subtree)
    {
    }

    LayoutResult layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const override;

    // The placement shared with the org chart. Depth-first from each root in topic order,
    // children in edge order; a topic reached a second time (several parents, cycles) is
    // skipped with its subtree; topics that no root reaches follow on the depth-0 row.
    static LayoutResult layoutTree(const SharedList<Node> &nodes, const SharedList<Edge> &edges,
        Orientation orientation, double width, double height, double levelSpacing, double siblingSpacing,
        double subtreeSpacing);

    // Shifts every point by one offset so that their bounding box is centred on the canvas.
    static LayoutResult centreLayout(LayoutResult result, double width, double height);

    friend bool operator==(const TreeLayout &a, const TreeLayout &b)
    {
        return a.orientation == b.orientation && a.levelSpacing == b.levelSpacing
            && a.siblingSpacing == b.siblingSpacing && a.subtreeSpacing == b.subtreeSpacing;
    }
};
