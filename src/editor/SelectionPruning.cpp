/*
 * Rebuilds the editor's selection from what its map still holds, keeping the order of selection.
 * It writes the result back through setSelection only when something was dropped.
 */
#include "editor/SelectionPruning.h"

#include "editor/MindMapViewModel.h"

#include <QSet>

namespace SelectionPruning {

void dropMissing(MindMapViewModel &editor)
{
    const MindMap &map = editor.mindMap();
    const OrderedIdSet &selectedNodes = editor.selectedNodeIDs();
    const OrderedIdSet &selectedEdges = editor.selectedEdgeIDs();
    OrderedIdSet nodes;
    for (const QUuid &id : selectedNodes)
        if (editor.indexOfNode(id) >= 0)
            nodes.insert(id);
    OrderedIdSet edges; // in the order they were selected
    // One pass over the map's edges finds which selected ids exist. A second pass over the
    // selection then keeps them in the order they were selected.
    if (!selectedEdges.isEmpty()) {
        QSet<QUuid> present;
        for (const Edge &e : map.edges)
            if (selectedEdges.contains(e.id))
                present.insert(e.id);
        for (const QUuid &id : selectedEdges)
            if (present.contains(id))
                edges.insert(id);
    }
    QUuid region = editor.selectedRegionID();
    if (!region.isNull() && map.regions.indexWhere([&](const Region &r) { return r.id == region; }) < 0)
        region = QUuid();
    // The filtered sets are subsets of the old ones, so equal sizes mean nothing was dropped.
    if (nodes.size() != selectedNodes.size() || edges.size() != selectedEdges.size()
        || region != editor.selectedRegionID())
        editor.setSelection(std::move(nodes), std::move(edges), region);
}

} // namespace SelectionPruning
