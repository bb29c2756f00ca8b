#pragma once

#include "interchange/OutlineTree.h"
#include "interchange/TextLength.h"
#include "model/MindMap.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

#include <span>
#include <vector>

// The topics of nodes that are not the target of any edge, in the order of nodes.
QList<Node> rootNodes(const MindMap &map);

// The indent of an outline line at a depth: two spaces per level, at every depth, since the
// indent is what carries the structure.
QString outlineIndent(int depth);
// Appends outlineIndent(depth) to out without building it first, or counts it.
void appendOutlineIndent(QString &out, int depth);
void appendOutlineIndent(TextLength &out, int depth);

// An outline export (OPML, Markdown) longer than this many characters fails instead of being
// built: with the indent growing by level, a chain of topics thousands deep would need a text
// of gigabytes (200,000 levels: tens of gigabytes). No real map's outline comes near it.
constexpr qsizetype maxOutlineTextLength = qsizetype(1) << 28;
// The error of an export refused for its length; format names the format ("OPML").
QString outlineTooLongError(const QString &format, qsizetype length);

// The depth-first walk over the tree edges that the outline exports share. Children come
// from the edges in their order (the first topic with the target's id; an edge whose target
// names no topic adds nothing). A visited set makes every topic appear once, at its first
// place in the order, and stops the walk on cycles and self-loops. The walk keeps its own
// stack, so any depth is safe.
//
// Built once per export over an OutlineTree; a whole export keeps its visited set as one flag
// per slot.
class OutlineWalk
{
public:
    explicit OutlineWalk(const MindMap &map);

    // Walks the whole map from the roots (as rootNodes gives them) at the given depth.
    // The visitor gets, per topic entered,
    //   enter(const Node &, int depth, bool hasChildren) before its descendants and
    //   leave(const Node &, int depth, bool hasChildren) after them.
    // hasChildren reflects the child list, whether or not those children were visited.
    template <typename Visitor> void runFromRoots(int depth, Visitor &visitor) const;

    // Walks from one topic at the given depth, skipping topics already in visited and adding
    // those it enters; the visitor is called as above.
    template <typename Visitor> void run(const Node &start, int depth, QSet<QUuid> &visited, Visitor &visitor) const;

private:
    struct Frame
    {
        const Node *node;
        int depth;
        std::span<const qsizetype> children; // slots
        size_t next;
    };

    // Visited topics of a whole export, one flag per slot.
    struct VisitedSlots
    {
        std::vector<bool> flags;
        // True when the topic was not visited before; it is from now on.
        bool visit(qsizetype slot, const Node &)
        {
            if (flags[size_t(slot)])
                return false;
            flags[size_t(slot)] = true;
            return true;
        }
    };
    // Visited topics that a caller carries from one walk to the next, by id.
    struct VisitedIds
    {
        QSet<QUuid> &ids;
        bool visit(qsizetype, const Node &node)
        {
            if (ids.contains(node.id))
                return false;
            ids.insert(node.id);
            return true;
        }
    };

    template <typename Visited, typename Visitor>
    void walk(const Node &start, qsizetype slot, int depth, Visited &visited, Visitor &visitor) const;

    const MindMap &m_map;
    const OutlineTree m_tree;
};

template <typename Visitor> void OutlineWalk::runFromRoots(int depth, Visitor &visitor) const
{
    VisitedSlots visited { std::vector<bool>(size_t(m_tree.nodeCount()), false) };
    for (qsizetype i = 0; i < m_map.nodes.size(); ++i) {
        const qsizetype slot = m_tree.slotOfNode(i);
        if (m_tree.isRoot(slot))
            walk(m_map.nodes.at(i), slot, depth, visited, visitor);
    }
}

template <typename Visitor>
void OutlineWalk::run(const Node &start, int depth, QSet<QUuid> &visited, Visitor &visitor) const
{
    VisitedIds byId { visited };
    walk(start, m_tree.slotOf(start.id), depth, byId, visitor);
}

template <typename Visited, typename Visitor>
void OutlineWalk::walk(const Node &start, qsizetype slot, int depth, Visited &visited, Visitor &visitor) const
{
    std::vector<Frame> stack;
    const auto enter = [&](const Node &node, qsizetype nodeSlot, int d) {
        if (!visited.visit(nodeSlot, node))
            return;
        const std::span<const qsizetype> kids = m_tree.children(nodeSlot);
        visitor.enter(node, d, !kids.empty());
        stack.push_back(Frame { &node, d, kids, 0 });
    };
    enter(start, slot, depth);
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.children.size()) {
            const qsizetype child = top.children[top.next++];
            enter(m_map.nodes.at(child), child, top.depth + 1); // may reallocate: top not used after
        } else {
            visitor.leave(*top.node, top.depth, !top.children.empty());
            stack.pop_back();
        }
    }
}
