/*
 * Gives topics grid positions through an iterative depth-first walk over an OutlineTree. m_placed
 * (by slot) and m_rowCounters (by depth) persist across placeAll and placeSubtree calls on one
 * object, so topics already placed are skipped and later subtrees continue each column's rows.
 */
#include "interchange/ImportGrid.h"

#include <utility>

ImportGrid::ImportGrid(MindMap &map)
    : m_map(map)
    , m_tree(map)
    , m_placed(size_t(map.nodes.size()), false)
{
}

void ImportGrid::place(MindMap &map)
{
    ImportGrid(map).placeAll();
}

void ImportGrid::placeAll()
{
    for (qsizetype i = 0; i < m_tree.nodeCount(); ++i) {
        const qsizetype slot = m_tree.slotOfNode(i);
        if (m_tree.isRoot(slot))
            placeFrom(slot, 0);
    }
}

void ImportGrid::placeSubtree(const QUuid &root, int depth)
{
    // An id that no topic carries places nothing.
    if (const qsizetype slot = m_tree.slotOf(root); slot >= 0)
        placeFrom(slot, depth);
}

void ImportGrid::placeFrom(qsizetype slot, int depth)
{
    // Pending (slot, depth) pairs; children are pushed in reverse so they pop in edge order.
    std::vector<std::pair<qsizetype, int>> stack { { slot, depth } };
    while (!stack.empty()) {
        const auto [topic, d] = stack.back();
        stack.pop_back();
        // A topic reached twice (a shared child, a cycle, a duplicate id) keeps its first
        // position.
        if (m_placed[size_t(topic)])
            continue;
        m_placed[size_t(topic)] = true;
        if (m_rowCounters.size() <= d)
            m_rowCounters.resize(d + 1, 0);
        // Example: the third topic reached at depth 1 gets row 2, so its position is (300, 300).
        const qsizetype row = m_rowCounters[d]++;
        m_map.nodes.mutableAt(topic).position = Point(200.0 * d + 100, 100.0 * double(row) + 100);
        const std::span<const qsizetype> children = m_tree.children(topic);
        for (auto child = children.rbegin(); child != children.rend(); ++child)
            stack.emplace_back(*child, d + 1);
    }
}
