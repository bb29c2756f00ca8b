#pragma once

#include "model/Edge.h"
#include "model/Node.h"
#include "model/SharedList.h"

#include <QHash>
#include <QList>
#include <QUuid>

// The roots and children every layout walks, derived once from topics and edges.
//
// Roots are the topics that no edge targets, in topic order. Children map an id to the
// targets of its edges, in edge order; edges are taken as they are, so duplicates stay and an
// edge naming a missing topic still contributes its ids.
struct LayoutHierarchy
{
    QList<QUuid> roots;
    QHash<QUuid, QList<QUuid>> children;

    static LayoutHierarchy derive(const SharedList<Node> &nodes, const SharedList<Edge> &edges);

    // The children of id, empty when it has none. The reference stays valid while the
    // hierarchy lives and is not changed.
    const QList<QUuid> &childrenOf(const QUuid &id) const;
};
