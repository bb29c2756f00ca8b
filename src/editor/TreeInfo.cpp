#include "editor/TreeInfo.h"

#include "model/MindMap.h"

#include <QQueue>
#include <QSet>

TreeInfo TreeInfo::build(const MindMap &map)
{
    TreeInfo info;
    // Sized once: growing hashes of 100,000 ids rehashes them several times over.
    info.depth.reserve(map.nodes.size());
    info.parent.reserve(map.edges.size());
    info.children.reserve(map.edges.size());
    for (const Edge &e : map.edges) {
        info.children[e.from].append(e.to);
        const auto it = info.parent.find(e.to);
        if (it == info.parent.end()) {
            info.parent.insert(e.to, e.from);
        } else {
            *it = e.from;
            info.severalParents.insert(e.to);
        }
    }

    for (const Node &n : map.nodes)
        if (!info.parent.contains(n.id))
            info.roots.insert(n.id);

    // Breadth first from every root at once, so each depth is the shortest distance to a root.
    QQueue<std::pair<QUuid, int>> queue;
    for (const QUuid &root : info.roots)
        queue.enqueue({ root, 0 });
    while (!queue.isEmpty()) {
        const auto [id, d] = queue.dequeue();
        if (info.depth.contains(id))
            continue;
        info.depth.insert(id, d);
        info.maxDepth = std::max(info.maxDepth, d);
        const auto it = info.children.constFind(id);
        if (it == info.children.cend())
            continue;
        for (const QUuid &child : *it)
            queue.enqueue({ child, d + 1 });
    }
    // Topics on or below a cycle with no root above it.
    for (const Node &n : map.nodes)
        if (!info.depth.contains(n.id))
            info.depth.insert(n.id, 0);
    return info;
}

std::optional<QUuid> TreeInfo::firstParent(const QUuid &id, const MindMap &map) const
{
    if (severalParents.contains(id)) {
        const qsizetype i = map.edges.indexWhere([&](const Edge &e) { return e.to == id; });
        return map.edges.at(i).from;
    }
    const auto it = parent.constFind(id);
    if (it == parent.cend())
        return std::nullopt;
    return *it;
}
