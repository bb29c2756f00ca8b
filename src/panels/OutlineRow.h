#pragma once

#include <QUuid>

// One line of the outline as listed: the topic it shows and its place in the tree of rows.
struct OutlineRow
{
    QUuid id;
    qsizetype nodeIndex = -1; // position of the topic in the map's nodes when the list was built
    int depth = 0; // 0 for a root row
    bool hasChildren = false; // the row lists at least one child row when expanded
    bool expanded = true;
    // Identity of the row: a digest of the ids on its path from its root row (the row's own
    // id last), so a row keeps its expansion while it stays at the same place in the tree.
    quint64 pathKey = 0;

    friend bool operator==(const OutlineRow &, const OutlineRow &) = default;
};
