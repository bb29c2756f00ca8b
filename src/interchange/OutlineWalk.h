#pragma once

#include "model/MindMap.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

// The topics of nodes that are not the target of any edge, in the order of nodes.
QList<Node> rootNodes(const MindMap &map);

// The indent of an outline line at a depth: two spaces per level. It stops growing after
// maxOutlineIndentLevels, so that a very deep chain gives a text linear in its length
// rather than quadratic (200,000 levels would otherwise need tens of gigabytes).
constexpr int maxOutlineIndentLevels = 100;
QString outlineIndent(int depth);

// The depth-first walk over the tree edges that the outline exports share. Children come
// from the edges in their order (the first topic with the target's id; an edge whose target
// names no topic adds nothing). A visited set of ids makes every topic appear once, at its
// first place in the order, and stops the walk on cycles and self-loops. The walk keeps its
// own stack, so any depth is safe. Built once per export: child lists come from an index.
class OutlineWalk
{
public:
    explicit OutlineWalk(const MindMap &map);

    // The tree children of the topic with this id, as indexes into the map's nodes.
    const QList<qsizetype> &children(const QUuid &id) const;

    // Walks from each start topic in turn at the given depth, skipping topics already in
    // visited and adding those it enters. The visitor gets, per topic entered,
    //   enter(const Node &, int depth, bool hasChildren) before its descendants and
    //   leave(const Node &, int depth, bool hasChildren) after them.
    // hasChildren reflects the child list, whether or not those children were visited.
    template <typename Visitor>
    void run(const QList<Node> &starts, int depth, QSet<QUuid> &visited, Visitor &visitor) const;

private:
    struct Frame
    {
        const Node *node;
        int depth;
        const QList<qsizetype> *children;
        qsizetype next;
    };

    const MindMap &m_map;
    QHash<QUuid, QList<qsizetype>> m_children;
};

template <typename Visitor>
void OutlineWalk::run(const QList<Node> &starts, int depth, QSet<QUuid> &visited, Visitor &visitor) const
{
    QList<Frame> stack;
    const auto enter = [&](const Node &node, int d) {
        if (visited.contains(node.id))
            return;
        visited.insert(node.id);
        const QList<qsizetype> &kids = children(node.id);
        visitor.enter(node, d, !kids.isEmpty());
        stack.append(Frame { &node, d, &kids, 0 });
    };
    for (const Node &start : starts) {
        enter(start, depth);
        while (!stack.isEmpty()) {
            Frame &top = stack.last();
            if (top.next < top.children->size()) {
                const qsizetype child = top.children->at(top.next++);
                enter(m_map.nodes.at(child), top.depth + 1); // may reallocate: top not used after
            } else {
                visitor.leave(*top.node, top.depth, !top.children->isEmpty());
                stack.removeLast();
            }
        }
    }
}
