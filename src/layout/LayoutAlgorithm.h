#pragma once

#include "layout/LayoutResult.h"
#include "model/Edge.h"
#include "model/Geometry.h"
#include "model/Node.h"
#include "model/SharedList.h"

// An automatic layout: computes a new centre for every topic from the topic ids and the
// tree edges alone (never from positions, titles or styles). Implementations hold only their
// parameters, keep no state between calls, never fail and may run on any thread.
class LayoutAlgorithm
{
public:
    virtual ~LayoutAlgorithm() = default;

    // Every topic of nodes gets a point; ids that edges name but no topic carries may get one
    // too. The order of nodes and of edges decides the result; canvasSize only places it.
    virtual LayoutResult layout(
        const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const = 0;
};
