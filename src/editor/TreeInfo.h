#pragma once

#include "editor/OrderedIdSet.h"

#include <QHash>
#include <QList>
#include <QUuid>

struct MindMap;

// The forest's index of one map: depth, parent and children of every topic, the roots and
// the greatest depth. Built without recursion; cycles and dangling ids are indexed as found.
struct TreeInfo
{
    QHash<QUuid, int> depth;
    QHash<QUuid, QUuid> parent; // the from of the last edge into each id
    QHash<QUuid, QList<QUuid>> children; // the to of each edge, in edge order
    OrderedIdSet roots; // topics that no edge enters, in map order
    int maxDepth = 0;

    static TreeInfo build(const MindMap &map);

    friend bool operator==(const TreeInfo &, const TreeInfo &) = default;
};
