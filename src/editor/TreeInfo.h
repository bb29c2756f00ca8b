#pragma once

#include "editor/OrderedIdSet.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <optional>

struct MindMap;

// The forest's index of one map: depth, parent and children of every topic, the roots and
// the greatest depth. Built without recursion; cycles and dangling ids are indexed as found.
struct TreeInfo
{
    QHash<QUuid, int> depth;
    QHash<QUuid, QUuid> parent; // the from of the last edge into each id
    QSet<QUuid> severalParents; // ids that more than one edge enters (only read maps have them)
    QHash<QUuid, QList<QUuid>> children; // the to of each edge, in edge order
    OrderedIdSet roots; // topics that no edge enters, in map order
    int maxDepth = 0;

    static TreeInfo build(const MindMap &map);

    // The from of the first edge, in list order, that enters id; none for a root. Only ids with
    // several parents need the map's edges searched.
    std::optional<QUuid> firstParent(const QUuid &id, const MindMap &map) const;

    friend bool operator==(const TreeInfo &, const TreeInfo &) = default;
};
