#pragma once

#include "layout/LayoutHierarchy.h"

#include <vector>

// The leaf slots each child takes in a layout that places every topic once, depth first (roots
// in order, children in edge order) under the first parent that reaches it: a child placed
// there takes one slot per leaf of the subtree placed below it; a child met again (under a
// second parent, through a duplicate edge or round a cycle) is placed elsewhere and takes one
// slot, like a leaf. Counting only what is placed keeps the slots of a parent the sum of its
// children's, so bands stacked by these counts never overlap, and they stay linear in the
// number of topics where branches rejoin.
class PlacedLeaves
{
public:
    // Counts below every root of hierarchy, walking with its own stack.
    explicit PlacedLeaves(const LayoutHierarchy &hierarchy);

    // The slots taken by child j (in edge order) of parent.
    double ofChild(qsizetype parent, size_t j) const;

private:
    void countBelow(qsizetype root, std::vector<bool> &met);

    const LayoutHierarchy &m_hierarchy;
    std::vector<double> m_leaves; // by slot, for topics placed under a parent
    std::vector<qsizetype> m_parent; // by slot: the parent it is placed under, or -1
    std::vector<size_t> m_index; // by slot: its index among that parent's children
};
