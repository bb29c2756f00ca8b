#include "panels/OutlineActions.h"

#include "editor/MindMapViewModel.h"

namespace OutlineActions {

void duplicate(MindMapViewModel &editor, const QUuid &id)
{
    editor.setSelectedNodeIDs(OrderedIdSet { id });
    editor.copySelection();
    editor.paste();
}

void remove(MindMapViewModel &editor, const QUuid &id)
{
    if (editor.indexOfNode(id) < 0)
        return; // a row of a topic deleted meanwhile: nothing to do, no undo step
    editor.saveUndoState(false);
    MindMap map = editor.mindMap();
    map.removeNode(id);
    map.updatedAt = editor.now();
    editor.setMindMap(std::move(map));

    OrderedIdSet nodes = editor.selectedNodeIDs();
    if (nodes.remove(id))
        editor.setSelectedNodeIDs(std::move(nodes));
    // An edge removed with the topic must not stay selected: the inspectors would look for it.
    OrderedIdSet edges;
    bool pruned = false;
    for (const QUuid &e : editor.selectedEdgeIDs()) {
        if (editor.mindMap().edges.indexWhere([&](const Edge &edge) { return edge.id == e; }) >= 0)
            edges.insert(e);
        else
            pruned = true;
    }
    if (pruned)
        editor.setSelectedEdgeIDs(std::move(edges));
}

} // namespace OutlineActions
