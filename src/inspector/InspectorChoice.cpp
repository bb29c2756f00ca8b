/*
 * Picks the side-panel form from the selection, checking counts before ids, so a multi-selection
 * wins even when its ids match nothing.
 */
#include "inspector/InspectorChoice.h"

#include "editor/MindMapViewModel.h"

InspectorChoice chooseInspector(const OrderedIdSet &selectedNodeIDs, const OrderedIdSet &selectedEdgeIDs,
    const MindMap &map, const std::function<bool(const QUuid &)> &hasNode)
{
    using Kind = InspectorChoice::Kind;
    if (selectedNodeIDs.size() >= 2)
        return { Kind::multiNode, {} };
    if (selectedEdgeIDs.size() >= 2)
        return { Kind::multiEdge, {} };
    // With fewer than two topic ids this is the only one, and an id that names no topic falls
    // through to the edges.
    if (!selectedNodeIDs.isEmpty() && hasNode(selectedNodeIDs.first()))
        return { Kind::node, selectedNodeIDs.first() };
    if (!selectedEdgeIDs.isEmpty()) {
        const QUuid id = selectedEdgeIDs.first();
        if (map.edges.indexWhere([&](const Edge &e) { return e.id == id; }) >= 0)
            return { Kind::edge, id };
    }
    return { Kind::canvas, {} };
}

InspectorChoice chooseInspector(const MindMapViewModel &vm)
{
    // Topics are looked up through the editor's index, while edges are searched one by one in the
    // map.
    return chooseInspector(vm.selectedNodeIDs(), vm.selectedEdgeIDs(), vm.mindMap(),
        [&vm](const QUuid &id) { return vm.indexOfNode(id) >= 0; });
}
