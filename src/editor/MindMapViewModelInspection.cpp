/*
 * Topic, edge and map-wide edits that all run the same way: work out what would change, call
 * refuseEdit and stop when nothing would, then save an undo state, change a copy of the map, stamp
 * updatedAt and commit the copy with a Kept value. Title, style, emoji, URL, colour, background
 * and hierarchical edits save throttled undo states; deletions, arrangements and edge looks do
 * not. alignNodes and distributeNodes only supply the arrangement that arrangeNodes applies.
 */
#include "editor/MindMapViewModel.h"

#include <QSet>

namespace {

// Repeated ids collapse here, so each id is looked up once.
QSet<QUuid> idSet(const QList<QUuid> &ids)
{
    return QSet<QUuid>(ids.cbegin(), ids.cend());
}

} // namespace

// The edit runs on a copy of the stored topic. An unknown id, or an edit that leaves the copy
// equal to the stored topic, ends in refuseEdit, so a no-op edit records no undo step.
void MindMapViewModel::editNode(const QUuid &id, bool throttled, const std::function<void(Node &)> &edit)
{
    const qsizetype i = indexOfNode(id);
    if (i < 0)
        return refuseEdit();
    Node changed = m_mindMap.nodes.at(i);
    edit(changed);
    if (changed == m_mindMap.nodes.at(i))
        return refuseEdit();
    changed.id = id; // an edit never renames the topic
    // The undo state is saved only once a real change is known, and before the map is replaced.
    saveUndoState(throttled);
    MindMap map = m_mindMap;
    map.nodes.set(i, std::move(changed));
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::updateNodeTitle(const QUuid &id, const QString &title)
{
    editNode(id, true, [&](Node &n) { n.title = title; });
}

void MindMapViewModel::updateNodeStyle(const QUuid &id, const NodeStyle &style)
{
    editNode(id, true, [&](Node &n) { n.style = style; });
}

void MindMapViewModel::setNodeEmoji(const QUuid &id, const std::optional<QString> &emoji)
{
    editNode(id, true, [&](Node &n) { n.emoji = emoji; });
}

void MindMapViewModel::setNodeURL(const QUuid &id, const std::optional<QString> &url)
{
    editNode(id, true, [&](Node &n) { n.url = url; });
}

// Ids that name no topic are ignored; only when none of them names one is the edit refused.
void MindMapViewModel::deleteNodes(const QList<QUuid> &ids)
{
    const QSet<QUuid> gone = idSet(ids);
    if (std::none_of(gone.cbegin(), gone.cend(), [&](const QUuid &id) { return hasNode(id); }))
        return refuseEdit();
    saveUndoState(false);
    // One pass over each list; the same result as removing the topics one by one.
    MindMap map = m_mindMap;
    map.nodes.removeIf([&](const Node &n) { return gone.contains(n.id); });
    // Edges and relationships touching any deleted topic go in the same commit, so no link is left
    // pointing at a missing topic.
    map.edges.removeIf([&](const Edge &e) { return gone.contains(e.from) || gone.contains(e.to); });
    map.relationships.removeIf([&](const Relationship &r) { return gone.contains(r.from) || gone.contains(r.to); });
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nothing); // the topics leave the selection with the map
}

void MindMapViewModel::applyNodeColors(
    const QList<QUuid> &ids, const QString &fill, const QString &stroke, const QString &textColor)
{
    // Indices of the topics whose fill, stroke or text colour differs from the new one; unknown
    // ids are skipped, and a topic that already matches all three is left alone.
    QList<qsizetype> targets;
    for (const QUuid &id : ids) {
        const qsizetype i = indexOfNode(id);
        if (i < 0)
            continue;
        const NodeStyle &s = m_mindMap.nodes.at(i).style;
        if (s.fill != fill || s.stroke != stroke || s.textColor != textColor)
            targets.append(i);
    }
    if (targets.isEmpty())
        return refuseEdit();
    saveUndoState(true);
    MindMap map = m_mindMap;
    for (qsizetype i : std::as_const(targets)) {
        NodeStyle &s = map.nodes.mutableAt(i).style;
        s.fill = fill;
        s.stroke = stroke;
        s.textColor = textColor;
    }
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

bool MindMapViewModel::alignNodes(const QList<QUuid> &ids, NodeArrangement::AlignMode mode)
{
    return arrangeNodes(ids, [mode](const QList<Point> &p) { return NodeArrangement::aligned(p, mode); });
}

bool MindMapViewModel::distributeNodes(const QList<QUuid> &ids, NodeArrangement::DistributeAxis axis)
{
    return arrangeNodes(ids, [axis](const QList<Point> &p) { return NodeArrangement::distributed(p, axis); });
}

// Positions are gathered in map order, not in the order of ids: for ids {B, A} with A first in the
// map, arrange gets [A, B]. Its result is read back by the same index k, so it must hold at least
// as many points.
bool MindMapViewModel::arrangeNodes(
    const QList<QUuid> &ids, const std::function<QList<Point>(const QList<Point> &)> &arrange)
{
    const QSet<QUuid> wanted = idSet(ids);
    QList<qsizetype> found; // in map order
    QList<Point> positions;
    for (qsizetype i = 0; i < m_mindMap.nodes.size(); ++i) {
        const Node &n = m_mindMap.nodes.at(i);
        if (wanted.contains(n.id)) {
            found.append(i);
            positions.append(n.position);
        }
    }
    // Fewer than two found topics leave nothing to align or distribute; the caller gets false.
    if (found.size() < 2) {
        refuseEdit();
        return false;
    }
    const QList<Point> moved = arrange(positions);
    saveUndoState(false);
    MindMap map = m_mindMap;
    for (qsizetype k = 0; k < found.size(); ++k)
        map.nodes.mutableAt(found.at(k)).position = moved.at(k);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
    return true;
}

// No check compares the new look with the old, so applying the same look again still records an
// undo step.
void MindMapViewModel::applyEdgeLook(const QList<QUuid> &ids, const QString &color, double startWidth, double endWidth)
{
    const QSet<QUuid> wanted = idSet(ids);
    // The first edge with each id, as a lookup by id finds it.
    QList<qsizetype> targets;
    QSet<QUuid> seen;
    for (qsizetype i = 0; i < m_mindMap.edges.size(); ++i) {
        const QUuid &id = m_mindMap.edges.at(i).id;
        if (wanted.contains(id) && !seen.contains(id)) {
            seen.insert(id);
            targets.append(i);
        }
    }
    if (targets.isEmpty())
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    for (qsizetype i : std::as_const(targets)) {
        EdgeStyle &s = map.edges.mutableAt(i).style;
        s.color = color;
        s.taper.startWidth = startWidth;
        s.taper.endWidth = endWidth;
    }
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

// Every edge carrying one of the ids is removed, including repeats of an id.
void MindMapViewModel::deleteEdges(const QList<QUuid> &ids)
{
    const QSet<QUuid> gone = idSet(ids);
    if (std::none_of(
            m_mindMap.edges.cbegin(), m_mindMap.edges.cend(), [&](const Edge &e) { return gone.contains(e.id); }))
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.edges.removeIf([&](const Edge &e) { return gone.contains(e.id); });
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodeList); // the edges leave the selection with the map
}

void MindMapViewModel::setCanvasBackground(const QString &color)
{
    // An unchanged colour is refused, so no undo step is recorded.
    if (m_mindMap.canvas.background == color)
        return refuseEdit();
    saveUndoState(true);
    MindMap map = m_mindMap;
    map.canvas.background = color;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::setHierarchicalConfig(const HierarchicalConfig &config)
{
    if (m_mindMap.hierarchical == config)
        return refuseEdit();
    saveUndoState(true);
    MindMap map = m_mindMap;
    map.hierarchical = config;
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}
