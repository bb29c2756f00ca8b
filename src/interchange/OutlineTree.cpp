#include "interchange/OutlineTree.h"

OutlineTree::OutlineTree(const MindMap &map)
{
    const qsizetype n = map.nodes.size();
    m_slotOfId.reserve(n);
    m_slotOfNode.reserve(size_t(n));
    for (qsizetype i = 0; i < n; ++i) {
        // One lookup: operator[] adds the id when it is new, which the size then shows.
        const qsizetype before = m_slotOfId.size();
        qsizetype &slot = m_slotOfId[map.nodes.at(i).id];
        if (m_slotOfId.size() != before)
            slot = i;
        m_slotOfNode.push_back(slot);
    }

    std::vector<std::pair<qsizetype, qsizetype>> links; // (from, to) slots, in edge order
    links.reserve(size_t(map.edges.size()));
    m_targeted.assign(size_t(n), false);
    for (const Edge &edge : map.edges) {
        const qsizetype to = slotOf(edge.to);
        if (to < 0)
            continue;
        m_targeted[size_t(to)] = true;
        if (const qsizetype from = slotOf(edge.from); from >= 0)
            links.emplace_back(from, to);
    }

    // Children grouped by parent with a counting sort, which keeps the edge order.
    m_childStart.assign(size_t(n) + 1, 0);
    for (const auto &[from, to] : links)
        ++m_childStart[size_t(from) + 1];
    for (size_t s = 0; s < size_t(n); ++s)
        m_childStart[s + 1] += m_childStart[s];
    std::vector<qsizetype> next(m_childStart.begin(), m_childStart.end() - 1);
    m_children.resize(links.size());
    for (const auto &[from, to] : links)
        m_children[size_t(next[size_t(from)]++)] = to;
}

std::span<const qsizetype> OutlineTree::children(qsizetype slot) const
{
    if (slot < 0)
        return {};
    const size_t begin = size_t(m_childStart[size_t(slot)]);
    return std::span(m_children).subspan(begin, size_t(m_childStart[size_t(slot) + 1]) - begin);
}
