/*
 * Helpers the outline exports share: finding roots, indent text and the length-limit error. The
 * indent is appended or counted with the same arithmetic, so the measuring pass matches the
 * writing pass.
 */
#include "interchange/OutlineWalk.h"

#include <algorithm>

QList<Node> rootNodes(const MindMap &map)
{
    // A node is excluded when its id is any edge's target, even when that edge's source names no
    // topic.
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
    // Negative depths give no indent; depth 3 gives six spaces.
    return QString(qsizetype(std::max(depth, 0)) * 2, u' ');
}

void appendOutlineIndent(QString &out, int depth)
{
    out.resize(out.size() + qsizetype(std::max(depth, 0)) * 2, u' ');
}

void appendOutlineIndent(TextLength &out, int depth)
{
    out.add(qsizetype(std::max(depth, 0)) * 2);
}

QString outlineTooLongError(const QString &format, qsizetype length)
{
    return QStringLiteral("The %1 text would be %L2 characters long, more than the %L3 an outline may have: the map's "
                          "topics nest too deeply to be written as an outline.")
        .arg(format)
        .arg(length)
        .arg(maxOutlineTextLength);
}

OutlineWalk::OutlineWalk(const MindMap &map)
    : m_map(map)
    , m_tree(map)
{
}
