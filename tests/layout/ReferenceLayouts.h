#pragma once

#include "layout/LayoutResult.h"
#include "layout/TreeLayout.h"
#include "model/Edge.h"
#include "model/Node.h"
#include "model/SharedList.h"

// The layouts written the plain recursive way, step by step as they are described, for small
// maps only: the real algorithms must give bit-identical points.
namespace ReferenceLayouts {

LayoutResult tree(const SharedList<Node> &nodes, const SharedList<Edge> &edges, TreeLayout::Orientation orientation,
    Size canvas, double level, double sibling, double subtree);
// Places under every parent in turn, the last placement winning; stops at a topic already on
// the current descent.
LayoutResult radial(
    const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvas, double base, double ring);
// Gives each child a band of one slot per leaf placed below it, a topic met again taking one slot.
LayoutResult leftRight(
    const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvas, double level, double sibling);

} // namespace ReferenceLayouts
