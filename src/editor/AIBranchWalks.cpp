/*
 * Walks a topic's ancestry up through info.parent and its branch down through info.children,
 * finding each topic through the caller's Lookup. Both walks keep a set of ids already seen, so a
 * cyclic map ends, and the branch walk keeps its own stack instead of recursing.
 */
#include "editor/AIBranchWalks.h"

#include <QSet>

#include <vector>

QStringList AIBranchWalks::ancestry(const QUuid &id, const TreeInfo &info, const Lookup &lookup)
{
    const Node *topic = lookup(id);
    if (!topic)
        return {};
    QStringList titles { topic->title };
    // onPath holds every id already placed, so a parent edge leading back into the path ends the
    // walk; with A→B→A it stops after B.
    QSet<QUuid> onPath { id };
    QUuid current = id;
    for (;;) {
        const auto parent = info.parent.constFind(current);
        if (parent == info.parent.cend() || onPath.contains(*parent))
            break;
        const Node *node = lookup(*parent);
        if (!node)
            break;
        titles.prepend(node->title);
        onPath.insert(*parent);
        current = *parent;
    }
    return titles;
}

AIBranchWalks::Content AIBranchWalks::branch(const QUuid &id, const TreeInfo &info, const Lookup &lookup)
{
    Content content;
    QSet<QUuid> visited;
    std::vector<QUuid> pending { id };
    while (!pending.empty()) {
        const QUuid current = pending.back();
        pending.pop_back();
        if (visited.contains(current))
            continue;
        visited.insert(current);
        if (const Node *node = lookup(current)) {
            content.titles.append(node->title);
            content.notes.append(node->notes);
        }
        const auto children = info.children.constFind(current);
        if (children == info.children.cend())
            continue;
        // Pushed last to first, so the first child is popped next: for children [B, C], C is
        // pushed before B, and B's whole branch is done before C.
        for (qsizetype i = children->size() - 1; i >= 0; --i)
            if (!visited.contains(children->at(i)))
                pending.push_back(children->at(i));
    }
    return content;
}
