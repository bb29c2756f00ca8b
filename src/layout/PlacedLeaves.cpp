/*
 * Counts, for each topic, the leaf slots its subtree takes in a depth-first walk from the roots,
 * and records the parent and child position that first reached it; ofChild gives that count only
 * there and 1 for any other edge to the topic.
 */
#include "layout/PlacedLeaves.h"

#include <span>

PlacedLeaves::PlacedLeaves(const LayoutHierarchy &hierarchy)
    : m_hierarchy(hierarchy)
    , m_leaves(size_t(hierarchy.slotCount()), 1)
    , m_parent(size_t(hierarchy.slotCount()), -1)
    , m_index(size_t(hierarchy.slotCount()), 0)
{
    // met is shared across roots, so a topic an earlier root reached counts as a single slot under
    // later ones.
    std::vector<bool> met(size_t(hierarchy.slotCount()), false);
    for (const qsizetype root : hierarchy.rootSlots)
        countBelow(root, met);
}

double PlacedLeaves::ofChild(qsizetype parent, size_t j) const
{
    const qsizetype child = m_hierarchy.childSlots(parent)[j];
    const bool placedHere = m_parent[size_t(child)] == parent && m_index[size_t(child)] == j;
    return placedHere ? m_leaves[size_t(child)] : 1;
}

void PlacedLeaves::countBelow(qsizetype root, std::vector<bool> &met)
{
    // A topic being counted: its children, the next one to look at, and the slots so far.
    struct Frame
    {
        qsizetype slot;
        std::span<const qsizetype> children;
        size_t next;
        double sum;
    };
    met[size_t(root)] = true;
    std::vector<Frame> stack { { root, m_hierarchy.childSlots(root), 0, 0 } };
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.children.size()) {
            const size_t j = top.next++;
            const qsizetype child = top.children[j];
            // A child already met, through a second parent or a cycle, takes one slot and is not
            // descended into.
            if (met[size_t(child)]) {
                top.sum += 1;
                continue;
            }
            met[size_t(child)] = true;
            m_parent[size_t(child)] = top.slot;
            m_index[size_t(child)] = j;
            stack.push_back({ child, m_hierarchy.childSlots(child), 0, 0 });
            continue;
        }
        const Frame done = top;
        stack.pop_back();
        // A leaf counts 1 and a parent the sum of its children: children worth 2, 1 and one
        // already met give 4.
        m_leaves[size_t(done.slot)] = done.children.empty() ? 1 : done.sum;
        if (!stack.empty())
            stack.back().sum += m_leaves[size_t(done.slot)];
    }
}
