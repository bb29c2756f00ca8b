#pragma once

#include "model/MindMap.h"

#include <QHash>
#include <QUuid>

#include <span>
#include <vector>

// The tree edges of a map as the outline exports and the import grid read them, by slot: the
// slot of an id is the index of the first topic that carries it. Each id is hashed once
// here; walks then keep their state in vectors by slot. Edges whose ends name no topic are
// left out, as they lead nowhere.
class OutlineTree
{
public:
    explicit OutlineTree(const MindMap &map);

    // The slot of id, or -1 when no topic carries it.
    qsizetype slotOf(const QUuid &id) const { return m_slotOfId.value(id, -1); }
    // The slot of the topic at index i of the map's nodes.
    qsizetype slotOfNode(qsizetype i) const { return m_slotOfNode[size_t(i)]; }
    qsizetype nodeCount() const { return qsizetype(m_slotOfNode.size()); }
    // True when no edge points at the topic of slot: it starts a tree.
    bool isRoot(qsizetype slot) const { return !m_targeted[size_t(slot)]; }
    // The children of slot, in edge order; none for -1.
    std::span<const qsizetype> children(qsizetype slot) const;

private:
    QHash<QUuid, qsizetype> m_slotOfId;
    std::vector<qsizetype> m_slotOfNode;
    std::vector<qsizetype> m_childStart; // the children of slot s: m_children[m_childStart[s] ..
    std::vector<qsizetype> m_children; //   m_childStart[s + 1])
    std::vector<bool> m_targeted;
};
