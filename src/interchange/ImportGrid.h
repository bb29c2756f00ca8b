#pragma once

#include "interchange/OutlineTree.h"
#include "model/MindMap.h"

#include <QList>
#include <QUuid>

#include <vector>

// Places imported topics on a grid: one column per depth (x = 200 d + 100) and, within a
// column, rows y = 100, 200, ... in the order a depth-first walk in document order reaches
// the topics. The walk keeps its own stack (no recursion), walks an OutlineTree and visits
// each topic once, so it is linear and ends on any edge list.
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
    void placeFrom(qsizetype slot, int depth);

    MindMap &m_map;
    const OutlineTree m_tree;
    QList<qsizetype> m_rowCounters; // depth -> rows used
    std::vector<bool> m_placed; // by slot
};
