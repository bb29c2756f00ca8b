#include "editor/MindMapViewModel.h"
#include "model/RandomId.h"

#include <algorithm>

bool MindMapViewModel::fillClipboard()
{
    QList<Node> nodes;
    for (const Node &n : m_mindMap.nodes)
        if (m_selectedNodeIDs.contains(n.id))
            nodes.append(n);
    if (nodes.isEmpty())
        return false;
    m_copiedNodes = nodes;
    m_copiedEdges.clear();
    for (const Edge &e : m_mindMap.edges)
        if (m_selectedNodeIDs.contains(e.from) && m_selectedNodeIDs.contains(e.to))
            m_copiedEdges.append(e);
    return true;
}

void MindMapViewModel::copySelection()
{
    if (fillClipboard())
        m_clipboardHoldsCut = false;
}

void MindMapViewModel::cutSelection()
{
    if (fillClipboard())
        m_clipboardHoldsCut = true;
    deleteSelection();
}

bool MindMapViewModel::pasteMovesCutTopics() const
{
    // The topics a cut took away come back whole, as themselves, once: while any of them is in
    // the map (pasted already, or the cut undone) a paste is a copy.
    return m_clipboardHoldsCut
        && std::none_of(m_copiedNodes.cbegin(), m_copiedNodes.cend(), [this](const Node &n) { return hasNode(n.id); });
}

void MindMapViewModel::paste()
{
    if (m_copiedNodes.isEmpty())
        return refuseEdit();
    const bool moving = pasteMovesCutTopics();
    saveUndoState(false);
    // Each copy gets its own id, even when a loaded map repeated an id among the copied topics;
    // moved topics keep theirs.
    QList<QUuid> copyIds;
    QHash<QUuid, QUuid> newIds;
    for (const Node &n : m_copiedNodes) {
        copyIds.append(moving && !newIds.contains(n.id) ? n.id : RandomId::make());
        newIds.insert(n.id, copyIds.last());
    }

    MindMap map = m_mindMap;
    OrderedIdSet selection;
    for (qsizetype i = 0; i < m_copiedNodes.size(); ++i) {
        const Node &source = m_copiedNodes.at(i);
        Node copy;
        if (moving) {
            copy = source; // a cut moves the topics: they keep everything they held
        } else {
            copy.title = source.title;
            copy.notes = source.notes;
            copy.style = source.style;
            copy.icon = source.icon;
        }
        copy.id = copyIds.at(i);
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
        if (moving)
            copy.controlPointOffset = source.controlPointOffset;
        map.edges.append(copy);
    }
    map.updatedAt = now();
    commitWithAppendedNodes(std::move(map), m_mindMap.nodes.size());
    setSelectedNodeIDs(std::move(selection));
    setSelectedEdgeIDs({});
}
