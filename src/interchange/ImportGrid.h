#pragma once

#include "model/MindMap.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

// Places imported topics on a grid: one column per depth (x = 200 d + 100) and, within a
// column, rows y = 100, 200, ... in the order a depth-first walk in document order reaches
// the topics. The walk keeps its own stack (no recursion), looks topics up through an
// index and visits each topic once, so it is linear and ends on any edge list.
class ImportGrid
{
public:
    explicit ImportGrid(MindMap &map);

    // Places every subtree, roots (topics that are no edge's target) in topic-list order.
    void placeAll();
    // Places the subtree under one topic, starting at the given depth.
    void placeSubtree(const QUuid &root, int depth);

    // Convenience: ImportGrid(map).placeAll().
    static void place(MindMap &map);

private:
    MindMap &m_map;
    QHash<QUuid, qsizetype> m_nodeIndex; // id -> first topic with that id
    QHash<QUuid, QList<qsizetype>> m_childEdges; // from -> edge indexes, in edge order
    QList<qsizetype> m_rowCounters; // depth -> rows used
    QSet<QUuid> m_placed;
};
