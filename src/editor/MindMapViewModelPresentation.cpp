#include "editor/MindMapViewModel.h"

#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"

#include <QSet>

namespace {

constexpr double presentationZoom = 1.8;
constexpr double fitPadding = 80;

// Parents before children, each child's whole branch before the next child (pre-order from
// every root in map order), then the topics no root reaches, in map order. An explicit stack
// instead of recursion; a visited set ends cycles.
QList<QUuid> presentationOrderOf(const MindMap &map, const TreeInfo &info)
{
    QList<QUuid> order;
    order.reserve(map.nodes.size());
    QSet<QUuid> visited;
    visited.reserve(map.nodes.size());
    QList<QUuid> stack;
    for (auto root = info.roots.toList().crbegin(); root != info.roots.toList().crend(); ++root)
        stack.append(*root);
    while (!stack.isEmpty()) {
        const QUuid id = stack.takeLast();
        if (visited.contains(id))
            continue;
        visited.insert(id);
        order.append(id);
        const auto children = info.children.constFind(id);
        if (children == info.children.cend())
            continue;
        for (auto child = children->crbegin(); child != children->crend(); ++child)
            if (!visited.contains(*child))
                stack.append(*child);
    }
    for (const Node &n : map.nodes)
        if (!visited.contains(n.id)) {
            visited.insert(n.id);
            order.append(n.id);
        }
    return order;
}

} // namespace

void MindMapViewModel::setPresentationMode(bool on)
{
    m_isPresentationMode = on;
    emit isPresentationModeChanged();
}

void MindMapViewModel::setPresentationNodeIndex(int index)
{
    m_presentationNodeIndex = index;
    emit presentationNodeIndexChanged();
}

QUuid MindMapViewModel::currentPresentationNodeID() const
{
    if (!m_isPresentationMode || m_presentationNodeIndex < 0 || m_presentationNodeIndex >= m_presentationOrder.size())
        return {};
    return m_presentationOrder.at(m_presentationNodeIndex);
}

void MindMapViewModel::togglePresentation()
{
    setPresentationMode(!m_isPresentationMode);
    if (m_isPresentationMode) {
        m_presentationOrder = presentationOrderOf(m_mindMap, treeInfo());
        setPresentationNodeIndex(0);
        if (!m_presentationOrder.isEmpty()) {
            setSelectedNodeIDs(OrderedIdSet { m_presentationOrder.first() });
            setSelectedEdgeIDs({});
            setCanvasZoom(presentationZoom);
            centerOnNode(m_presentationOrder.first());
        }
        return;
    }
    if (!lastKnownCanvasSize)
        return;
    zoomToFit(Size(lastKnownCanvasSize->width(), lastKnownCanvasSize->height()), fitPadding);
    // The window gives the canvas its columns back only after this, and a window manager may
    // take a while to restore the window's size: the canvas keeps the map fitted as it takes
    // the sizes that follow, until the user moves the view.
    CommandCenter::shared().post(CommandNames::zoomToFit, CommandNames::fitUntilMoved);
}

void MindMapViewModel::buildPresentationOrder()
{
    const QUuid remembered = m_presentationNodeIndex >= 0 && m_presentationNodeIndex < m_presentationOrder.size()
        ? m_presentationOrder.at(m_presentationNodeIndex)
        : QUuid();
    m_presentationOrder = presentationOrderOf(m_mindMap, treeInfo());
    const QUuid selected = m_selectedNodeIDs.first();
    qsizetype at = selected.isNull() ? -1 : m_presentationOrder.indexOf(selected);
    if (at < 0 && !remembered.isNull())
        at = m_presentationOrder.indexOf(remembered);
    if (at < 0)
        at = std::min<qsizetype>(m_presentationNodeIndex, m_presentationOrder.size() - 1);
    setPresentationNodeIndex(int(at));
}

void MindMapViewModel::stepPresentation(int step)
{
    if (!m_isPresentationMode || m_presentationOrder.isEmpty())
        return;
    // Only a change in the number of topics rebuilds the order.
    if (m_presentationOrder.size() != m_mindMap.nodes.size())
        buildPresentationOrder();
    const qsizetype n = m_presentationOrder.size();
    if (n == 0)
        return;
    // (index + 1) mod n forward, (index + n - 1) mod n back, as a true modulo: an index left
    // outside the order (-1, say) still lands inside it, and from -1 the next slide is the first.
    const qsizetype raw = qsizetype(m_presentationNodeIndex) + (step > 0 ? 1 : n - 1);
    setPresentationNodeIndex(int((raw % n + n) % n));
    const QUuid id = m_presentationOrder.at(m_presentationNodeIndex);
    setSelectedNodeIDs(OrderedIdSet { id });
    setSelectedEdgeIDs({});
    setCanvasZoom(presentationZoom);
    centerOnNode(id);
}

void MindMapViewModel::presentationNext()
{
    stepPresentation(1);
}

void MindMapViewModel::presentationPrevious()
{
    stepPresentation(-1);
}
