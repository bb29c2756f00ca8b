/*
 * Numbers every id with a dense slot through slotFor, then packs the children of all slots into
 * one array that m_childStart cuts into groups, and picks the roots.
 */
#include "layout/LayoutHierarchy.h"

LayoutHierarchy LayoutHierarchy::derive(const SharedList<Node> &nodes, const SharedList<Edge> &edges)
{
    LayoutHierarchy h;
    h.slotIndex.reserve(nodes.size() + 1);
    h.nodeSlots.reserve(nodes.size());
    // Topics come first, so a topic's slot is below every edge-only id; a repeated topic id reuses
    // the slot of its first appearance.
    for (const Node &n : nodes)
        h.nodeSlots.append(h.slotFor(n.id));

    std::vector<std::pair<qsizetype, qsizetype>> links; // (from, to) slots, in edge order
    links.reserve(size_t(edges.size()));
    for (const Edge &e : edges) {
        // from is taken in its own statement because the order in which function arguments are
        // evaluated is unspecified, so an edge with two new ids always numbers its source first.
        const qsizetype from = h.slotFor(e.from);
        links.emplace_back(from, h.slotFor(e.to));
    }

    // Children grouped by parent with a counting sort, which keeps the edge order.
    const size_t count = size_t(h.slotCount());
    // Edges A→B, A→C and B→D with slots A0 B1 C2 D3 count as [0,2,1,0,0] and sum to [0,2,3,3,3],
    // so A's children are m_children[0..2) and B's are [2..3).
    h.m_childStart.assign(count + 1, 0);
    std::vector<bool> targeted(count, false);
    for (const auto &[from, to] : links) {
        ++h.m_childStart[size_t(from) + 1];
        targeted[size_t(to)] = true;
    }
    for (size_t s = 0; s < count; ++s)
        h.m_childStart[s + 1] += h.m_childStart[s];
    std::vector<qsizetype> next(h.m_childStart.begin(), h.m_childStart.end() - 1);
    h.m_children.resize(links.size());
    for (const auto &[from, to] : links)
        h.m_children[size_t(next[size_t(from)]++)] = to;

    // Any targeted topic is never a root, so topics reachable only around a cycle, or with a
    // self-edge, have no root.
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const qsizetype slot = h.nodeSlots.at(i);
        if (!targeted[size_t(slot)]) {
            h.roots.append(nodes.at(i).id);
            h.rootSlots.append(slot);
        }
    }
    return h;
}

QList<QUuid> LayoutHierarchy::childrenOf(const QUuid &id) const
{
    QList<QUuid> children;
    const auto it = slotIndex.constFind(id);
    if (it == slotIndex.cend())
        return children;
    for (const qsizetype child : childSlots(*it))
        children.append(ids.at(child));
    return children;
}

qsizetype LayoutHierarchy::slotFor(const QUuid &id)
{
    // One lookup: operator[] adds the id when it is new, which the size then shows.
    const qsizetype before = slotIndex.size();
    qsizetype &slot = slotIndex[id];
    if (slotIndex.size() != before) {
        slot = ids.size();
        ids.append(id);
    }
    return slot;
}
