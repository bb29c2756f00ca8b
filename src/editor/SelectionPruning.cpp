#include "editor/SelectionPruning.h"

#include "editor/MindMapViewModel.h"

#include <QSet>

namespace SelectionPruning {

void dropMissing(MindMapViewModel &editor)
{
    const MindMap &map = editor.mindMap();
    const OrderedIdSet &selectedNodes = editor.selectedNodeIDs();
    if (!selectedNodes.isEmpty()) {
        OrderedIdSet nodes;
        for (const QUuid &id : selectedNodes)
            if (editor.indexOfNode(id) >= 0)
                nodes.insert(id);
        if (nodes.size() != selectedNodes.size())
            editor.setSelectedNodeIDs(std::move(nodes));
    }
    const OrderedIdSet &selectedEdges = editor.selectedEdgeIDs();
    if (!selectedEdges.isEmpty()) {
        QSet<QUuid> present;
        for (const Edge &e : map.edges)
            if (selectedEdges.contains(e.id))
                present.insert(e.id);
        if (present.size() != selectedEdges.size()) {
            OrderedIdSet edges; // in the order they were selected
            for (const QUuid &id : selectedEdges)
                if (present.contains(id))
                    edges.insert(id);
            editor.setSelectedEdgeIDs(std::move(edges));
        }
    }
    const QUuid region = editor.selectedRegionID();
    if (!region.isNull() && map.regions.indexWhere([&](const Region &r) { return r.id == region; }) < 0)
        editor.setSelectedRegionID({});
}

} // namespace SelectionPruning
