#include "ImportGrid.h"

#include <utility>

ImportGrid::ImportGrid(MindMap &map)
    : m_map(map)
{
    m_nodeIndex.reserve(map.nodes.size());
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        if (!m_nodeIndex.contains(map.nodes.at(i).id))
            m_nodeIndex.insert(map.nodes.at(i).id, i);
    for (qsizetype i = 0; i < map.edges.size(); ++i)
        m_childEdges[map.edges.at(i).from].append(i);
}

void ImportGrid::place(MindMap &map)
{
    ImportGrid(map).placeAll();
}

void ImportGrid::placeAll()
{
    QSet<QUuid> targets;
    for (const Edge &e : m_map.edges)
        targets.insert(e.to);
    QList<QUuid> roots;
    for (const Node &n : m_map.nodes)
        if (!targets.contains(n.id))
            roots.append(n.id);
    for (const QUuid &root : std::as_const(roots))
        placeSubtree(root, 0);
}

void ImportGrid::placeSubtree(const QUuid &root, int depth)
{
    // Pending (id, depth) pairs; children are pushed in reverse so they pop in edge order.
    QList<std::pair<QUuid, int>> stack { { root, depth } };
    while (!stack.isEmpty()) {
        const auto [id, d] = stack.takeLast();
        const auto found = m_nodeIndex.constFind(id);
        if (found == m_nodeIndex.cend() || m_placed.contains(id))
            continue;
        m_placed.insert(id);
        if (m_rowCounters.size() <= d)
            m_rowCounters.resize(d + 1, 0);
        const qsizetype row = m_rowCounters[d]++;
        m_map.nodes.mutableAt(*found).position = Point(200.0 * d + 100, 100.0 * double(row) + 100);
        const QList<qsizetype> children = m_childEdges.value(id);
        for (qsizetype k = children.size() - 1; k >= 0; --k)
            stack.append({ m_map.edges.at(children.at(k)).to, d + 1 });
    }
}
