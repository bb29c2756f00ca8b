#include "editor/MindMapViewModel.h"

#include "editor/CanvasZoom.h"

#include <QQueue>

#include <cmath>
#include <limits>

namespace {

// A neighbour closer than this along the direction's axis is never a target.
constexpr double minAxisDistance = 10;
constexpr double perpendicularWeight = 2;

// The topics whose chain of parents passes through a collapsed topic: a walk down from each
// collapsed topic along the links that the parent index agrees with, so the answer is the
// walk up the parents that the canvas asks for. The visited set ends cycles.
QSet<QUuid> hiddenBelow(const QList<QUuid> &collapsed, const TreeInfo &info)
{
    QSet<QUuid> hidden;
    QQueue<QUuid> queue;
    for (const QUuid &id : collapsed)
        queue.enqueue(id);
    while (!queue.isEmpty()) {
        const QUuid id = queue.dequeue();
        const auto children = info.children.constFind(id);
        if (children == info.children.cend())
            continue;
        for (const QUuid &child : *children)
            if (info.parent.value(child) == id && !hidden.contains(child)) {
                hidden.insert(child);
                queue.enqueue(child);
            }
    }
    return hidden;
}

} // namespace

void MindMapViewModel::toggleCollapse(const QUuid &id)
{
    OrderedIdSet ids = m_collapsedNodeIDs;
    if (!ids.remove(id))
        ids.insert(id);
    setCollapsedNodeIDs(std::move(ids));
}

bool MindMapViewModel::isHiddenByCollapse(const QUuid &id) const
{
    const QList<QUuid> &collapsed = m_collapsedNodeIDs.toList();
    if (collapsed.isEmpty())
        return false;
    // Any change of the collapsed set detaches its storage from the cached copy.
    if (!m_hiddenCache || m_hiddenCache->generation != m_treeGeneration
        || !m_hiddenCache->collapsed.isSharedWith(collapsed))
        m_hiddenCache = HiddenCache { m_treeGeneration, collapsed, hiddenBelow(collapsed, treeInfo()) };
    return m_hiddenCache->hidden.contains(id);
}

bool MindMapViewModel::moveSelection(Direction direction)
{
    const QUuid currentId = m_selectedNodeIDs.first();
    if (currentId.isNull())
        return false;
    const std::optional<Node> current = nodeWithID(currentId);
    if (!current)
        return false;
    const bool horizontal = direction == Direction::left || direction == Direction::right;
    const double sign = direction == Direction::left || direction == Direction::up ? -1 : 1;
    QUuid best;
    double bestScore = std::numeric_limits<double>::infinity();
    for (const Node &n : m_mindMap.nodes) {
        if (n.id == currentId || isHiddenByCollapse(n.id))
            continue;
        const double dx = n.position.x - current->position.x;
        const double dy = n.position.y - current->position.y;
        const double along = horizontal ? dx : dy;
        if (sign * along <= minAxisDistance)
            continue;
        const double score = std::sqrt(dx * dx + dy * dy) + perpendicularWeight * std::abs(horizontal ? dy : dx);
        if (score < bestScore) {
            bestScore = score;
            best = n.id;
        }
    }
    if (best.isNull())
        return false;
    setSelectedNodeIDs(OrderedIdSet { best });
    setSelectedEdgeIDs({});
    centerOnNode(best);
    return true;
}

void MindMapViewModel::centerOnNode(const QUuid &id, std::optional<Size> size)
{
    const std::optional<Node> n = nodeWithID(id);
    if (!n)
        return;
    Size view = CanvasZoom::defaultViewSize;
    if (size)
        view = *size;
    else if (lastKnownCanvasSize)
        view = Size(lastKnownCanvasSize->width(), lastKnownCanvasSize->height());
    setCanvasOffset(
        QSizeF(view.width * 0.5 - n->position.x * m_canvasZoom, view.height * 0.5 - n->position.y * m_canvasZoom));
}
