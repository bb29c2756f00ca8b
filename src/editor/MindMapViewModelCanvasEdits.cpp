#include "editor/MindMapViewModel.h"

void MindMapViewModel::setNodeTitle(const QUuid &id, const QString &title)
{
    saveUndoState(true);
    MindMap map = m_mindMap;
    const qsizetype i = indexOfNode(id);
    if (i >= 0) {
        map.nodes.mutableAt(i).title = title;
        map.updatedAt = now();
    }
    commitMap(std::move(map), Kept::nodesAndTree);
}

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
        return;
    saveUndoState(false);
    MindMap map = m_mindMap;
    for (qsizetype i : rows) {
        Point &p = map.nodes.mutableAt(i).position;
        p = p + translation;
    }
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}
