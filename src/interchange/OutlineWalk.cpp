#include "OutlineWalk.h"

QList<Node> rootNodes(const MindMap &map)
{
    QSet<QUuid> targets;
    targets.reserve(map.edges.size());
    for (const Edge &edge : map.edges)
        targets.insert(edge.to);
    QList<Node> roots;
    for (const Node &node : map.nodes)
        if (!targets.contains(node.id))
            roots.append(node);
    return roots;
}

QString outlineIndent(int depth)
{
    return QString(qsizetype(qBound(0, depth, maxOutlineIndentLevels)) * 2, u' ');
}

OutlineWalk::OutlineWalk(const MindMap &map)
    : m_map(map)
{
    QHash<QUuid, qsizetype> firstIndex;
    firstIndex.reserve(map.nodes.size());
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        if (!firstIndex.contains(map.nodes.at(i).id))
            firstIndex.insert(map.nodes.at(i).id, i);
    for (const Edge &edge : map.edges) {
        const auto target = firstIndex.constFind(edge.to);
        if (target != firstIndex.cend())
            m_children[edge.from].append(*target);
    }
}

const QList<qsizetype> &OutlineWalk::children(const QUuid &id) const
{
    static const QList<qsizetype> none;
    const auto it = m_children.constFind(id);
    return it == m_children.cend() ? none : *it;
}
