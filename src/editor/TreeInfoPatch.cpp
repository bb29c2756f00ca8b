#include "editor/TreeInfoPatch.h"

#include "model/MindMap.h"

#include <QQueue>
#include <QSet>

#include <algorithm>

namespace TreeInfoPatch {

namespace {

// Past this share of the map a rebuild costs no more than the patch.
bool tooLarge(qsizetype changed, qsizetype mapSize)
{
    return changed > std::max<qsizetype>(256, mapSize / 16);
}

} // namespace

bool patchNodeIndex(QHash<QUuid, qsizetype> &index, const MindMap &before, const MindMap &after, ListRun nodes)
{
    if (tooLarge(nodes.changed(), after.nodes.size()))
        return false;
    for (qsizetype k = nodes.first; k < nodes.first + nodes.removed; ++k) {
        const auto it = index.find(before.nodes.at(k).id);
        if (it == index.end() || *it != k)
            return false; // a repeated id
        index.erase(it);
    }
    // The elements after the run moved by the difference in length.
    if (nodes.added != nodes.removed) {
        for (qsizetype k = nodes.first + nodes.added; k < after.nodes.size(); ++k) {
            const auto it = index.find(after.nodes.at(k).id);
            if (it == index.end())
                return false;
            *it = k;
        }
    }
    for (qsizetype k = nodes.first; k < nodes.first + nodes.added; ++k) {
        const QUuid &id = after.nodes.at(k).id;
        if (index.contains(id))
            return false;
        index.insert(id, k);
    }
    return true;
}

bool patchTree(TreeInfo &tree, const MindMap &before, const MindMap &after, ListRun nodes, ListRun edges,
    const QHash<QUuid, qsizetype> &afterIndex)
{
    // Several parents make a topic's depth depend on every path to it: left to a rebuild.
    if (!tree.severalParents.isEmpty() || tooLarge(nodes.changed() + edges.changed(), after.nodes.size()))
        return false;
    bool maxMayDrop = false;
    QSet<QUuid> moved; // topics whose parent changed or that came or went: the tops of what to walk again

    for (qsizetype k = edges.first; k < edges.first + edges.removed; ++k) {
        const Edge &e = before.edges.at(k);
        const auto children = tree.children.find(e.from);
        if (children == tree.children.end() || !children->removeOne(e.to) || tree.parent.value(e.to) != e.from)
            return false;
        if (children->isEmpty())
            tree.children.erase(children);
        tree.parent.remove(e.to);
        moved.insert(e.to);
    }
    QSet<QUuid> added;
    for (qsizetype k = nodes.first; k < nodes.first + nodes.added; ++k) {
        added.insert(after.nodes.at(k).id);
        moved.insert(after.nodes.at(k).id);
    }
    for (qsizetype k = nodes.first; k < nodes.first + nodes.removed; ++k) {
        const QUuid &id = before.nodes.at(k).id;
        moved.insert(id);
        if (added.contains(id))
            continue; // the same topic, changed in place
        // An edge left touching a topic that went would dangle: a rebuild indexes those.
        if (tree.parent.contains(id) || tree.children.contains(id))
            return false;
        maxMayDrop = maxMayDrop || tree.depth.value(id) == tree.maxDepth;
        tree.depth.remove(id);
    }
    const qsizetype edgesEnd = edges.first + edges.added;
    QSet<QUuid> parentsGaining;
    for (qsizetype k = edges.first; k < edgesEnd; ++k) {
        const Edge &e = after.edges.at(k);
        if (tree.parent.contains(e.to) || !afterIndex.contains(e.to) || !afterIndex.contains(e.from))
            return false; // a second parent, or a dangling end
        tree.parent.insert(e.to, e.from);
        parentsGaining.insert(e.from);
        moved.insert(e.to);
    }
    // Children stay in edge order: edges added at the end append; others take one pass over the
    // edges for the parents that gained a child.
    if (edgesEnd == after.edges.size()) {
        for (qsizetype k = edges.first; k < edgesEnd; ++k)
            tree.children[after.edges.at(k).from].append(after.edges.at(k).to);
    } else if (!parentsGaining.isEmpty()) {
        for (const QUuid &p : std::as_const(parentsGaining))
            tree.children[p].clear();
        for (const Edge &e : after.edges)
            if (parentsGaining.contains(e.from))
                tree.children[e.from].append(e.to);
    }

    // Roots, in map order: the ones kept, merged with the topics that lost their parent or came.
    QList<QUuid> roots;
    roots.reserve(tree.roots.size() + moved.size());
    for (const QUuid &id : tree.roots)
        if (!moved.contains(id))
            roots.append(id);
    const qsizetype kept = roots.size();
    for (const QUuid &id : std::as_const(moved))
        if (afterIndex.contains(id) && !tree.parent.contains(id))
            roots.append(id);
    const auto byPosition = [&](const QUuid &a, const QUuid &b) { return afterIndex.value(a) < afterIndex.value(b); };
    std::sort(roots.begin() + kept, roots.end(), byPosition);
    std::inplace_merge(roots.begin(), roots.begin() + kept, roots.end(), byPosition);
    tree.roots = OrderedIdSet::fromList(roots);

    // Depths below every top of what moved: a topic reached from a root lies one below its
    // parent; one below a rootless cycle, like the cycle, at zero. An id no topic has (an edge's
    // missing end) has a depth only while a root reaches it, as in a rebuild.
    const auto reached = [&](const QUuid &id) { return tree.depth.value(id) > 0 || tree.roots.contains(id); };
    const auto onMap = [&](const QUuid &id) { return afterIndex.contains(id); };
    // What a walk looks at: the topics on the map and the missing ends edges still name.
    const auto named = [&](const QUuid &id) {
        return onMap(id) || tree.parent.contains(id) || tree.children.contains(id) || tree.depth.contains(id);
    };
    QSet<QUuid> visited;
    for (const QUuid &top : std::as_const(moved)) {
        if (!named(top))
            continue;
        // A top below another top is walked from that one.
        bool below = false;
        qsizetype steps = 0;
        for (auto p = tree.parent.constFind(top); p != tree.parent.cend() && !below; p = tree.parent.constFind(*p)) {
            below = moved.contains(*p) && named(*p);
            if (++steps > after.nodes.size() + after.edges.size())
                return false; // a cycle
        }
        if (below)
            continue;
        const auto parent = tree.parent.constFind(top);
        const bool fromRoot = parent == tree.parent.cend() ? onMap(top) : reached(*parent);
        const int start = fromRoot && parent != tree.parent.cend() ? tree.depth.value(*parent) + 1 : 0;
        QQueue<std::pair<QUuid, int>> queue;
        queue.enqueue({ top, start });
        while (!queue.isEmpty()) {
            const auto [id, d] = queue.dequeue();
            if (visited.contains(id))
                continue;
            visited.insert(id);
            const auto old = tree.depth.constFind(id);
            if (old != tree.depth.cend() && *old == tree.maxDepth && d < *old)
                maxMayDrop = true;
            if (fromRoot || onMap(id)) {
                tree.depth.insert(id, d);
                tree.maxDepth = std::max(tree.maxDepth, d);
            } else if (old != tree.depth.cend()) {
                maxMayDrop = maxMayDrop || *old == tree.maxDepth;
                tree.depth.remove(id);
            }
            const auto children = tree.children.constFind(id);
            if (children == tree.children.cend())
                continue;
            for (const QUuid &child : *children)
                queue.enqueue({ child, fromRoot ? d + 1 : 0 });
        }
    }
    // A top left unwalked sits on a cycle that every other top lies below: a rebuild's matter.
    for (const QUuid &id : std::as_const(moved))
        if (named(id) && !visited.contains(id))
            return false;
    if (maxMayDrop) {
        tree.maxDepth = 0;
        for (const int d : std::as_const(tree.depth))
            tree.maxDepth = std::max(tree.maxDepth, d);
    }
    return true;
}

} // namespace TreeInfoPatch
