/*
 * Hands the work to TreeLayout's vertical tree, passing the canvas width and height and its own
 * three spacings.
 */
#include "layout/OrgChartLayout.h"

#include "layout/TreeLayout.h"

LayoutResult OrgChartLayout::layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const
{
    return TreeLayout::layoutTree(nodes, edges, TreeLayout::Orientation::vertical, canvasSize.width, canvasSize.height,
        levelSpacing, siblingSpacing, subtreeSpacing);
}
