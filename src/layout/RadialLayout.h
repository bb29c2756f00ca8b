#pragma once

#include "layout/LayoutAlgorithm.h"
#include "layout/LayoutHierarchy.h"

#include <QHash>
#include <QSet>

// Rings around the canvas centre: one root sits at the centre (several roots share the first
// ring), and every subtree gets an angular wedge as wide as its share of the leaves below.
// The result is not re-centred.
struct RadialLayout : LayoutAlgorithm
{
    double baseRadius = 0; // the first ring: the roots' children, or the roots when there are several
    double ringSpacing = 0; // from one ring to the next

    RadialLayout() = default;
    RadialLayout(double base, double ring)
        : baseRadius(base)
        , ringSpacing(ring)
    {
    }

    // A topic that several parents reach ends where its last parent in depth-first order puts
    // it, and so does its subtree; each topic is still placed only once. A descent stops at a
    // topic already placed, which ends every cycle a root reaches.
    LayoutResult layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const override;

    // Leaves below each topic (1 for a topic without children). Counts are doubles: where
    // branches rejoin, the count doubles with every rejoining level and would overflow any
    // integer, while a double stays exact up to 2^53 and only rounds beyond.
    using LeafCounts = QHash<QUuid, double>;

    // The memoised leaf count of id's subtree; a cycle back to a topic still being counted
    // counts 1. The id-keyed form of SubtreeLeaves::count, which the layout itself uses: each
    // call is linear in the hierarchy and in memo.
    static double leafCount(
        const QUuid &id, LeafCounts &memo, QSet<QUuid> &inProgress, const LayoutHierarchy &hierarchy);
    // The sum of the counts of ids, 1 for an id without one.
    static double sumLeafCounts(const QList<QUuid> &ids, const LeafCounts &memo);

    friend bool operator==(const RadialLayout &a, const RadialLayout &b)
    {
        return a.baseRadius == b.baseRadius && a.ringSpacing == b.ringSpacing;
    }
};
