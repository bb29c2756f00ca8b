#pragma once

#include "model/Edge.h"
#include "model/Node.h"
#include "model/SharedList.h"

#include <QHash>
#include <QList>
#include <QUuid>

#include <span>
#include <vector>

// The roots and children every layout walks, derived once from topics and edges.
//
// Every id that a topic or an edge names gets a slot, a dense number from 0: the topics' ids
// first, in topic order, then the ids that only edges name, in edge order. Walks keep their
// state in vectors indexed by slot, so the ids are hashed once here rather than on every step
// (at 100,000 topics each hash lookup of a random id is a cache miss).
//
// Roots are the topics that no edge targets, in topic order. Children map an id to the
// targets of its edges, in edge order; edges are taken as they are, so duplicates stay and an
// edge naming a missing topic still contributes its ids.
struct LayoutHierarchy
{
    QList<QUuid> roots;
    QList<qsizetype> rootSlots; // the slots of roots, in the same order
    QList<qsizetype> nodeSlots; // the slot of each topic, in topic order
    QList<QUuid> ids; // slot -> id
    QHash<QUuid, qsizetype> slotIndex; // id -> slot

    static LayoutHierarchy derive(const SharedList<Node> &nodes, const SharedList<Edge> &edges);

    qsizetype slotCount() const { return ids.size(); }
    // The slots of the children of slot, in edge order.
    std::span<const qsizetype> childSlots(qsizetype slot) const
    {
        return std::span(m_children)
            .subspan(size_t(m_childStart[size_t(slot)]),
                size_t(m_childStart[size_t(slot) + 1] - m_childStart[size_t(slot)]));
    }
    // The children of id, empty when it has none.
    QList<QUuid> childrenOf(const QUuid &id) const;

private:
    qsizetype slotFor(const QUuid &id);

    // The children of slot s are m_children[m_childStart[s] .. m_childStart[s + 1]).
    std::vector<qsizetype> m_childStart;
    std::vector<qsizetype> m_children;
};
