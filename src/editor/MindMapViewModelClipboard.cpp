#include "editor/MindMapViewModel.h"
#include "model/RandomId.h"

void MindMapViewModel::copySelection()
{
    QList<Node> nodes;
    for (const Node &n : m_mindMap.nodes)
        if (m_selectedNodeIDs.contains(n.id))
            nodes.append(n);
    if (nodes.isEmpty())
        return;
    m_copiedNodes = nodes;
    m_copiedEdges.clear();
    for (const Edge &e : m_mindMap.edges)
        if (m_selectedNodeIDs.contains(e.from) && m_selectedNodeIDs.contains(e.to))
            m_copiedEdges.append(e);
}

void MindMapViewModel::paste()
{
    if (m_copiedNodes.isEmpty())
        return refuseEdit();
    saveUndoState(false);
    // Each copy gets its own id, even when a loaded map repeated an id among the copied topics.
    QList<QUuid> copyIds;
    QHash<QUuid, QUuid> newIds;
    for (const Node &n : m_copiedNodes) {
        copyIds.append(RandomId::make());
        newIds.insert(n.id, copyIds.last());
    }

    MindMap map = m_mindMap;
    OrderedIdSet selection;
    for (qsizetype i = 0; i < m_copiedNodes.size(); ++i) {
        const Node &source = m_copiedNodes.at(i);
        Node copy;
        copy.id = copyIds.at(i);
        copy.title = source.title;
        copy.notes = source.notes;
        copy.style = source.style;
        copy.icon = source.icon;
        copy.position = source.position + Point(40, 40);
        map.nodes.append(copy);
        selection.insert(copy.id);
    }
    for (const Edge &source : m_copiedEdges) {
        const auto from = newIds.constFind(source.from);
        const auto to = newIds.constFind(source.to);
        if (from == newIds.cend() || to == newIds.cend())
            continue;
        Edge copy = Edge::make(*from, *to, source.style);
        copy.label = source.label;
        map.edges.append(copy);
    }
    map.updatedAt = now();
    commitWithAppendedNodes(std::move(map), m_mindMap.nodes.size());
    setSelectedNodeIDs(std::move(selection));
    setSelectedEdgeIDs({});
}
