#include "editor/MindMapViewModel.h"

#include "layout/LayoutFactory.h"

void MindMapViewModel::applyLayout(MindMap::Layout layout, Size canvasSize)
{
    const std::unique_ptr<LayoutAlgorithm> algorithm = makeLayout(layout);
    if (!algorithm)
        return refuseEdit(); // manual: the topics stay where they are
    saveUndoState(false);
    const LayoutResult positions = algorithm->layout(m_mindMap.nodes, m_mindMap.edges, canvasSize);
    // All positions go into one replacement of the map: one published change, and the node
    // index is consulted without being rebuilt per topic.
    MindMap map = m_mindMap;
    for (const LayoutResult::Entry &entry : positions) {
        const qsizetype i = indexOfNode(entry.id);
        if (i >= 0)
            map.nodes.mutableAt(i).position = entry.point;
    }
    map.layout = layout;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}
