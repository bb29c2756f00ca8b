#include "editor/MindMapViewModel.h"

#include "editor/CommandCenter.h"
#include "editor/ImageEmbedding.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double childDistance = 180;
constexpr double childShift = 30;
constexpr double freeSpotRadius = 90;
constexpr double freeSpotStep = 60;
constexpr int freeSpotRounds = 20;

} // namespace

Node MindMapViewModel::makeTopic(Point at, int depth) const
{
    return Node::make(QStringLiteral("New Node"), at, nodeStyleForDepth(depth));
}

void MindMapViewModel::addNode(Point at)
{
    saveUndoState(false);
    MindMap map = m_mindMap;
    const Node topic = makeTopic(at, 0);
    map.nodes.append(topic);
    map.updatedAt = now();
    commitWithAppendedNodes(std::move(map), m_mindMap.nodes.size());
    setSelectedNodeIDs(OrderedIdSet { topic.id });
}

bool MindMapViewModel::isSpotOccupied(double x, double y, double radius) const
{
    const double r2 = radius * radius;
    for (const Node &n : m_mindMap.nodes) {
        const double dx = n.position.x - x;
        const double dy = n.position.y - y;
        if (dx * dx + dy * dy < r2)
            return true;
    }
    return false;
}

Point MindMapViewModel::findFreePosition(double x, double y, int direction, double step) const
{
    // Every spot tried lies within this window, so one pass over the topics gathers all that
    // can occupy any of them; the up to 61 tries then look only at those few.
    const double reach = freeSpotRounds * std::abs(step) + freeSpotRadius;
    QList<Point> near;
    for (const Node &n : m_mindMap.nodes)
        if (std::abs(n.position.x - x) < reach && std::abs(n.position.y - y) < reach)
            near.append(n.position);
    const double r2 = freeSpotRadius * freeSpotRadius;
    const auto occupied = [&](const Point &p) {
        return std::any_of(near.cbegin(), near.cend(), [&](const Point &q) {
            const double dx = q.x - p.x;
            const double dy = q.y - p.y;
            return dx * dx + dy * dy < r2;
        });
    };
    if (!occupied({ x, y }))
        return { x, y };
    for (int k = 1; k <= freeSpotRounds; ++k) {
        const Point tries[] = { { x, y + k * step }, { x, y - k * step }, { x + k * direction * step, y } };
        for (const Point &p : tries)
            if (!occupied(p))
                return p;
    }
    return { x, y };
}

void MindMapViewModel::addChild(const QUuid &parentId)
{
    const std::optional<Node> parent = nodeWithID(parentId);
    if (!parent)
        return refuseEdit();
    saveUndoState(false);
    const TreeInfo &tree = treeInfo();
    const auto children = tree.children.constFind(parentId);
    const qsizetype n = children == tree.children.cend() ? 0 : children->size();
    int direction = 1;
    if (const std::optional<QUuid> grandparentId = tree.firstParent(parentId, m_mindMap))
        if (const std::optional<Node> grandparent = nodeWithID(*grandparentId))
            if (parent->position.x < grandparent->position.x)
                direction = -1;
    const double x = parent->position.x + childDistance * direction;
    const double y = parent->position.y + childShift * double(n);
    appendChild(parentId, findFreePosition(x, y, direction, freeSpotStep), true);
}

void MindMapViewModel::addSibling(const QUuid &id)
{
    if (const std::optional<QUuid> parent = treeInfo().firstParent(id, m_mindMap))
        return addChild(*parent);
    refuseEdit(); // a root, or no topic at all, has no parent to add under
}

void MindMapViewModel::addChildAtPosition(const QUuid &parentId, Point at)
{
    if (!hasNode(parentId))
        return refuseEdit(); // a child of nothing would leave a dangling edge
    saveUndoState(false);
    appendChild(parentId, at, false);
}

void MindMapViewModel::appendChild(const QUuid &parentId, Point at, bool startEditing)
{
    const int depth = treeInfo().depth.value(parentId, 0);
    const Node topic = makeTopic(at, depth + 1);
    MindMap map = m_mindMap;
    map.nodes.append(topic);
    map.edges.append(makeThemedEdge(parentId, topic.id));
    map.updatedAt = now();
    // A new leaf under an existing topic extends the tree information exactly as a rebuild
    // would, so a large map is not re-indexed for every child added.
    // A parent that no root reaches (it sits on a cycle) passes depth 0 on, as a rebuild does.
    std::optional<TreeInfo> tree = std::move(m_cachedTreeInfo);
    m_cachedTreeInfo.reset();
    const bool reachedFromRoot = depth > 0 || tree->roots.contains(parentId);
    const int childDepth = reachedFromRoot ? depth + 1 : 0;
    tree->children[parentId].append(topic.id);
    tree->parent.insert(topic.id, parentId);
    tree->depth.insert(topic.id, childDepth);
    tree->maxDepth = std::max(tree->maxDepth, childDepth);
    commitWithAppendedNodes(std::move(map), m_mindMap.nodes.size(), std::move(tree));
    setSelectedNodeIDs(OrderedIdSet { topic.id });
    if (startEditing)
        CommandCenter::shared().post(QStringLiteral("startInlineEdit"), QVariant::fromValue(topic.id));
}

template <typename Edit> void MindMapViewModel::editNodeField(const QUuid &id, bool throttled, Edit edit)
{
    const qsizetype i = indexOfNode(id);
    if (i < 0)
        return refuseEdit();
    saveUndoState(throttled);
    MindMap map = m_mindMap;
    edit(map.nodes.mutableAt(i));
    map.updatedAt = now();
    commitMap(std::move(map), Kept::nodesAndTree);
}

void MindMapViewModel::updateNodeNotes(const QUuid &id, const QString &notes)
{
    editNodeField(id, true, [&](Node &n) { n.notes = notes; });
}

void MindMapViewModel::setBadge(const QUuid &id, std::optional<Badge> badge)
{
    editNodeField(id, false, [&](Node &n) { n.badge = badge; });
}

void MindMapViewModel::removeNodeImage(const QUuid &id)
{
    editNodeField(id, false, [&](Node &n) { n.imageData.reset(); });
}

void MindMapViewModel::setNodeImage(const QUuid &id, const QImage &image)
{
    // Encoded before the snapshot: an image that can't be encoded leaves no trace.
    const std::optional<QString> data = ImageEmbedding::encode(image);
    if (!data)
        return refuseEdit();
    editNodeField(id, false, [&](Node &n) { n.imageData = *data; });
}
