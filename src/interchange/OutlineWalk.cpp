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

void appendOutlineIndent(QString &out, int depth)
{
    static const QString deepest = outlineIndent(maxOutlineIndentLevels);
    out += QStringView(deepest).first(qsizetype(qBound(0, depth, maxOutlineIndentLevels)) * 2);
}

OutlineWalk::OutlineWalk(const MindMap &map)
    : m_map(map)
    , m_tree(map)
{
}
