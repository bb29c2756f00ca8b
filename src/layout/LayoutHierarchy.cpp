#include "LayoutHierarchy.h"

#include <QSet>

LayoutHierarchy LayoutHierarchy::derive(const SharedList<Node> &nodes, const SharedList<Edge> &edges)
{
    LayoutHierarchy h;
    QSet<QUuid> targets;
    targets.reserve(edges.size());
    h.children.reserve(edges.size());
    for (const Edge &e : edges) {
        targets.insert(e.to);
        h.children[e.from].append(e.to);
    }
    for (const Node &n : nodes)
        if (!targets.contains(n.id))
            h.roots.append(n.id);
    return h;
}

const QList<QUuid> &LayoutHierarchy::childrenOf(const QUuid &id) const
{
    static const QList<QUuid> none;
    const auto it = children.constFind(id);
    return it == children.cend() ? none : *it;
}
