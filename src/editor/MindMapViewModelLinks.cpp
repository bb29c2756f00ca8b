/*
 * Edits the links between topics: parent edges, which form the tree, and relationships, which sit
 * outside it. Each edit checks both ends exist, refuses self-links, duplicates and anything that
 * would give a topic a second parent or close a cycle, then saves an undo state and commits a
 * changed copy of the map. isDescendant answers the cycle question from treeInfo. connect falls
 * back to addRelationship when a parent edge is not allowed, and only a new edge ends edge
 * creation mode.
 */
#include "editor/MindMapViewModel.h"
#include "model/RandomId.h"

#include "model/Theme.h"

#include <QQueue>
#include <QSet>

namespace {

// Direction matters: an edge from to to from does not count.
bool hasEdge(const MindMap &map, const QUuid &from, const QUuid &to)
{
    return map.edges.indexWhere([&](const Edge &e) { return e.from == from && e.to == to; }) >= 0;
}

// True when the topic already has a parent.
bool hasIncomingEdge(const MindMap &map, const QUuid &to)
{
    return map.edges.indexWhere([&](const Edge &e) { return e.to == to; }) >= 0;
}

// Index of the first item with this id, or -1 when there is none.
template <typename T> qsizetype indexWithId(const SharedList<T> &list, const QUuid &id)
{
    return list.indexWhere([&](const T &item) { return item.id == id; });
}

} // namespace

// Breadth-first walk down from the ancestor's children; the ancestor itself counts only if a cycle
// leads back to it. Revisited ids are skipped, so a cycle in the tree index still ends.
bool MindMapViewModel::isDescendant(const QUuid &candidate, const QUuid &ancestor) const
{
    const TreeInfo &info = treeInfo();
    QQueue<QUuid> queue;
    for (const QUuid &c : info.children.value(ancestor))
        queue.enqueue(c);
    QSet<QUuid> visited;
    while (!queue.isEmpty()) {
        const QUuid id = queue.dequeue();
        if (id == candidate)
            return true;
        if (visited.contains(id))
            continue;
        visited.insert(id);
        const auto it = info.children.constFind(id);
        if (it != info.children.cend())
            for (const QUuid &c : *it)
                queue.enqueue(c);
    }
    return false;
}

Edge MindMapViewModel::makeThemedEdge(const QUuid &from, const QUuid &to) const
{
    EdgeStyle style = EdgeStyle::standard();
    style.color = currentTheme().edgeColor;
    return Edge::make(from, to, style);
}

void MindMapViewModel::reparent(const QUuid &topic, const QUuid &newParent)
{
    // A topic cannot become its own parent, and both ends must exist.
    if (topic == newParent || !hasNode(topic) || !hasNode(newParent))
        return refuseEdit();
    // A new parent below the topic would close a cycle; an existing edge from the new parent to
    // the topic makes the move a no-op.
    if (isDescendant(newParent, topic) || hasEdge(m_mindMap, newParent, topic))
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    // Every edge into the topic is dropped before the new one is added, so it ends with exactly
    // one parent.
    map.edges.removeIf([&](const Edge &e) { return e.to == topic; });
    map.edges.append(makeThemedEdge(newParent, topic));
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList);
}

void MindMapViewModel::connect(const QUuid &source, const QUuid &target)
{
    if (source == target || !hasNode(source) || !hasNode(target))
        return refuseEdit();
    if (hasEdge(m_mindMap, source, target))
        return refuseEdit();
    // If the source lies below the target an edge would close a cycle; if the target has a parent
    // already it would get a second. Either way a relationship is made instead, which may itself
    // be refused, and edge creation mode stays on.
    if (isDescendant(source, target) || hasIncomingEdge(m_mindMap, target)) {
        addRelationship(source, target);
        return;
    }
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.edges.append(makeThemedEdge(source, target));
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList);
    setEdgeCreationMode(false);
    setEdgeCreationSourceID({});
}

void MindMapViewModel::addRelationship(const QUuid &source, const QUuid &target)
{
    if (source == target || !hasNode(source) || !hasNode(target))
        return refuseEdit();
    const auto &rels = m_mindMap.relationships;
    // One relationship per ordered pair; the reverse pair is still allowed.
    if (rels.indexWhere([&](const Relationship &r) { return r.from == source && r.to == target; }) >= 0)
        return refuseEdit();
    saveUndoState(false);
    Relationship r;
    r.id = RandomId::make();
    r.from = source;
    r.to = target;
    r.color = QStringLiteral("#888888");
    MindMap map = m_mindMap;
    map.relationships.append(r);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::reconnectEdgeSource(const Edge &edge, const QUuid &newSource)
{
    // The edge is found again by id in the current map, so fields of the passed edge other than
    // its id are not used.
    const qsizetype i = indexWithId(m_mindMap.edges, edge.id);
    if (i < 0 || !hasNode(newSource))
        return refuseEdit();
    const QUuid to = m_mindMap.edges.at(i).to;
    // Checked here for every caller: a self-link or a cycle would break the forest.
    if (newSource == to || isDescendant(newSource, to) || hasEdge(m_mindMap, newSource, to))
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.edges.mutableAt(i).from = newSource;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList);
}

void MindMapViewModel::reconnectEdgeTarget(const Edge &edge, const QUuid &newTarget)
{
    const qsizetype i = indexWithId(m_mindMap.edges, edge.id);
    if (i < 0 || !hasNode(newTarget))
        return refuseEdit();
    const QUuid from = m_mindMap.edges.at(i).from;
    // The new target must have no parent yet; that includes the edge's own target, so reconnecting
    // to the same topic is refused.
    if (hasIncomingEdge(m_mindMap, newTarget) || hasEdge(m_mindMap, from, newTarget))
        return refuseEdit();
    // A self-link, or a target above the edge's source, would close a cycle.
    if (newTarget == from || isDescendant(from, newTarget))
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.edges.mutableAt(i).to = newTarget;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList);
}

// An empty offset clears it. Nothing compares the old offset, so every call records a throttled
// undo step.
void MindMapViewModel::setEdgeControlOffset(const QUuid &edgeId, std::optional<Point> offset)
{
    const qsizetype i = indexWithId(m_mindMap.edges, edgeId);
    if (i < 0)
        return refuseEdit();
    saveUndoState(true);
    MindMap map = m_mindMap;
    map.edges.mutableAt(i).controlPointOffset = offset;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::setRelationshipControlOffset(const QUuid &relationshipId, std::optional<Point> offset)
{
    const qsizetype i = indexWithId(m_mindMap.relationships, relationshipId);
    if (i < 0)
        return refuseEdit();
    saveUndoState(true);
    MindMap map = m_mindMap;
    map.relationships.mutableAt(i).controlPointOffset = offset;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::updateEdgeStyle(const QUuid &edgeId, const EdgeStyle &style)
{
    const qsizetype i = indexWithId(m_mindMap.edges, edgeId);
    if (i < 0)
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.edges.mutableAt(i).style = style;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::deleteEdge(const QUuid &edgeId)
{
    if (indexWithId(m_mindMap.edges, edgeId) < 0)
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    // Every edge with this id is removed, not only the first.
    map.edges.removeIf([&](const Edge &e) { return e.id == edgeId; });
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList); // the edge leaves the selection with the map
}

void MindMapViewModel::deleteRelationship(const QUuid &relationshipId)
{
    if (indexWithId(m_mindMap.relationships, relationshipId) < 0)
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.relationships.removeIf([&](const Relationship &r) { return r.id == relationshipId; });
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

// The first selected topic becomes the source of the edge being created.
void MindMapViewModel::beginEdgeCreation()
{
    setEdgeCreationMode(true);
    setEdgeCreationSourceID(m_selectedNodeIDs.first());
}

void MindMapViewModel::setEdgeCreationMode(bool on)
{
    m_isEdgeCreationMode = on;
    emit isEdgeCreationModeChanged();
}

void MindMapViewModel::setEdgeCreationSourceID(const QUuid &id)
{
    m_edgeCreationSourceID = id;
    emit edgeCreationSourceIDChanged();
}
