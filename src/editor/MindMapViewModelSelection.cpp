/*
 * Keeps the selected topics, edges and region, and deletes the selection or creates and deletes
 * regions. The single-field setters always emit, while setSelection emits only for the fields
 * whose lists differ. selectNode and selectEdge either add to one set or replace the selection
 * with a single item, and both clear the region. The editing methods refuse when there is nothing
 * to act on, and otherwise save an undo state first. They then change a copy of the map and commit
 * it with commitMap and a Kept value before adjusting the selection.
 */
#include "editor/MindMapViewModel.h"
#include "model/RandomId.h"

#include <algorithm>
#include <limits>

void MindMapViewModel::setSelectedNodeIDs(OrderedIdSet ids)
{
    m_selectedNodeIDs = std::move(ids);
    emit selectedNodeIDsChanged();
}

void MindMapViewModel::setSelectedEdgeIDs(OrderedIdSet ids)
{
    m_selectedEdgeIDs = std::move(ids);
    emit selectedEdgeIDsChanged();
}

void MindMapViewModel::setSelectedRegionID(const QUuid &id)
{
    m_selectedRegionID = id;
    emit selectedRegionIDChanged();
}

void MindMapViewModel::setSelection(OrderedIdSet nodes, OrderedIdSet edges, const QUuid &region)
{
    // Lists are compared in toList order, so the same ids in another order count as a change.
    const bool nodesChanged = nodes.toList() != m_selectedNodeIDs.toList();
    const bool edgesChanged = edges.toList() != m_selectedEdgeIDs.toList();
    const bool regionChanged = region != m_selectedRegionID;
    m_selectedNodeIDs = std::move(nodes);
    m_selectedEdgeIDs = std::move(edges);
    m_selectedRegionID = region;
    // All three fields are stored before any signal goes out, so a handler for one signal already
    // sees the whole new selection.
    if (nodesChanged)
        emit selectedNodeIDsChanged();
    if (edgesChanged)
        emit selectedEdgeIDsChanged();
    if (regionChanged)
        emit selectedRegionIDChanged();
}

void MindMapViewModel::selectNode(const QUuid &id, bool addToSelection)
{
    if (addToSelection) {
        OrderedIdSet ids = m_selectedNodeIDs;
        ids.insert(id);
        setSelectedNodeIDs(std::move(ids));
    } else {
        // Replacing the selection also drops any selected edges, so a plain select leaves exactly
        // one topic selected.
        setSelectedNodeIDs(OrderedIdSet { id });
        setSelectedEdgeIDs({});
    }
    setSelectedRegionID({});
}

void MindMapViewModel::selectEdge(const QUuid &id, bool addToSelection)
{
    if (addToSelection) {
        OrderedIdSet ids = m_selectedEdgeIDs;
        ids.insert(id);
        setSelectedEdgeIDs(std::move(ids));
    } else {
        setSelectedEdgeIDs(OrderedIdSet { id });
        setSelectedNodeIDs({});
    }
    setSelectedRegionID({});
}

void MindMapViewModel::clearSelection()
{
    setSelectedNodeIDs({});
    setSelectedEdgeIDs({});
    setSelectedRegionID({});
}

void MindMapViewModel::deleteSelection()
{
    // With nothing selected, the edit is refused before any undo snapshot.
    if (m_selectedNodeIDs.isEmpty() && m_selectedEdgeIDs.isEmpty() && m_selectedRegionID.isNull())
        return refuseEdit();
    // One pass over each list for the whole selection (removing topic by topic would cost
    // the size of the map per selected topic); the result is the same.
    const QSet<QUuid> &nodes = m_selectedNodeIDs.toSet();
    const QSet<QUuid> &edges = m_selectedEdgeIDs.toSet();
    // A selection that names nothing left in the map (after an undo, say) deletes nothing: no
    // snapshot, no change.
    const bool namesSomething = std::any_of(nodes.cbegin(), nodes.cend(), [&](const QUuid &id) { return hasNode(id); })
        || m_mindMap.edges.indexWhere([&](const Edge &e) { return edges.contains(e.id); }) >= 0
        || (!m_selectedRegionID.isNull()
            && m_mindMap.regions.indexWhere([&](const Region &r) { return r.id == m_selectedRegionID; }) >= 0);
    if (!namesSomething)
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    const bool topicsOrEdges = !nodes.isEmpty() || !edges.isEmpty();
    if (!nodes.isEmpty()) {
        // Relationships that touch a deleted topic are removed with it, so none is left pointing
        // at a missing topic.
        map.nodes.removeIf([&](const Node &n) { return nodes.contains(n.id); });
        map.relationships.removeIf(
            [&](const Relationship &r) { return nodes.contains(r.from) || nodes.contains(r.to); });
    }
    // This runs even when no topic is selected: it removes the selected edges as well as every
    // edge at either end of a deleted topic.
    map.edges.removeIf(
        [&](const Edge &e) { return nodes.contains(e.from) || nodes.contains(e.to) || edges.contains(e.id); });
    if (!m_selectedRegionID.isNull()) {
        const QUuid region = m_selectedRegionID;
        map.regions.removeIf([&](const Region &r) { return r.id == region; });
    }
    map.updatedAt = now();
    // The Kept value depends on what was removed. It is Kept::nothing when topics go,
    // Kept::nodeList when only edges (perhaps with a region) go, and Kept::nodesAndTree when only
    // a region goes.
    commitMap(std::move(map), nodes.isEmpty() ? (topicsOrEdges ? Kept::nodeList : Kept::nodesAndTree) : Kept::nothing);
    // The region is cleared only if one was selected, so no change signal fires when there was
    // none.
    if (!m_selectedRegionID.isNull())
        setSelectedRegionID({});
    setSelectedNodeIDs({});
    setSelectedEdgeIDs({});
}

const QStringList &MindMapViewModel::regionPalette()
{
    static const QStringList palette { "#7C4DFF", "#FF7043", "#26A69A", "#FFCA28", "#EC407A", "#42A5F5", "#9CCC65" };
    return palette;
}

void MindMapViewModel::createRegion(std::optional<Point> at)
{
    Region region;
    region.id = RandomId::make();
    region.label = QStringLiteral("Region");
    // Colours cycle by the number of existing regions: with 7 regions already in the map, the new
    // one gets palette entry 7 % 7 = 0 again.
    region.color = regionPalette().at(m_mindMap.regions.size() % regionPalette().size());
    if (!m_selectedNodeIDs.isEmpty()) {
        // The bounds start at plus and minus infinity, so the first selected topic sets them.
        double minX = std::numeric_limits<double>::infinity(), minY = minX;
        double maxX = -minX, maxY = -minX;
        bool any = false;
        for (const Node &n : m_mindMap.nodes) {
            if (!m_selectedNodeIDs.contains(n.id))
                continue;
            any = true;
            minX = std::min(minX, n.position.x);
            maxX = std::max(maxX, n.position.x);
            minY = std::min(minY, n.position.y);
            maxY = std::max(maxY, n.position.y);
        }
        if (!any)
            return refuseEdit(); // every selected topic is gone
        // The box pads the topic positions by 80 on the left and right, 100 above and 80 below.
        // Topics at (0,0) and (200,100) give a rect at (-80,-100) sized 360 by 280.
        region.rect = Rect(minX - 80, minY - 100, maxX - minX + 160, maxY - minY + 180);
    } else if (at) {
        // Without a selection, the region is 300 by 200 and centred on the given point.
        region.rect = Rect(at->x - 150, at->y - 100, 300, 200);
    } else {
        region.rect = Rect(250, 200, 300, 200);
    }
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.regions.append(region);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
    // The new region becomes the whole selection, replacing any topics or edges.
    setSelectedRegionID(region.id);
    setSelectedNodeIDs({});
    setSelectedEdgeIDs({});
}

void MindMapViewModel::deleteRegion(const QUuid &id)
{
    // An unknown region id is refused before any undo snapshot is taken.
    if (m_mindMap.regions.indexWhere([&](const Region &r) { return r.id == id; }) < 0)
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.regions.removeIf([&](const Region &r) { return r.id == id; });
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree); // the region leaves the selection with the map
}
