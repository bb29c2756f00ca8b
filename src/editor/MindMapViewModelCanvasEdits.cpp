/*
 * Applies canvas edits: moving nodes, deleting a node, and changing a region's rect, label or
 * color. Each edit copies the current map, saves an undo state, changes the copy, stamps updatedAt
 * and commits it. An id that matches nothing is refused before any undo step is saved.
 */
#include "editor/MindMapViewModel.h"

// Unknown and repeated ids are skipped, so ids [a, a, x] with x unknown move a once by
// translation. The edit is refused only when no id matches.
void MindMapViewModel::moveNodes(const QList<QUuid> &ids, Point translation)
{
    QList<qsizetype> rows;
    QSet<qsizetype> seen;
    rows.reserve(ids.size());
    for (const QUuid &id : ids) {
        const qsizetype i = indexOfNode(id);
        if (i >= 0 && !seen.contains(i)) {
            seen.insert(i);
            rows.append(i);
        }
    }
    if (rows.isEmpty())
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    for (qsizetype i : rows) {
        Point &p = map.nodes.mutableAt(i).position;
        p = p + translation;
    }
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::deleteNode(const QUuid &id)
{
    if (!hasNode(id))
        return refuseEdit();
    saveUndoState(false);
    MindMap map = m_mindMap;
    map.removeNode(id);
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nothing); // the topic leaves the selection with the map
}

// Finds the region by id, refusing when none matches, and passes throttled to saveUndoState. Only
// setRegionRect forwards the caller's flag; label and color changes always pass false.
template <typename Edit> void MindMapViewModel::editRegion(const QUuid &id, bool throttled, Edit edit)
{
    const qsizetype i = m_mindMap.regions.indexWhere([&](const Region &r) { return r.id == id; });
    if (i < 0)
        return refuseEdit();
    saveUndoState(throttled);
    MindMap map = m_mindMap;
    edit(map.regions.mutableAt(i));
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::setRegionRect(const QUuid &id, Rect rect, bool throttled)
{
    editRegion(id, throttled, [&](Region &r) { r.rect = rect; });
}

void MindMapViewModel::setRegionLabel(const QUuid &id, const QString &label)
{
    editRegion(id, false, [&](Region &r) { r.label = label; });
}

void MindMapViewModel::setRegionColor(const QUuid &id, const QString &color)
{
    editRegion(id, false, [&](Region &r) { r.color = color; });
}
