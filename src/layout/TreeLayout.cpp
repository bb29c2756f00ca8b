#include "layout/TreeLayout.h"

#include "layout/LayoutHierarchy.h"
#include "layout/SlotPoints.h"

#include <algorithm>
#include <vector>

namespace {

// One depth-first placement of a forest. The walk keeps its own stack of open parents
// instead of recursing, so arbitrarily deep trees cannot overflow the call stack; it visits
// and adds in exactly the order a recursive descent would.
class TreePlacement
{
public:
    TreePlacement(const LayoutHierarchy &hierarchy, TreeLayout::Orientation orientation, double level, double sibling,
        double subtree)
        : m_hierarchy(hierarchy)
        , m_orientation(orientation)
        , m_level(level)
        , m_sibling(sibling)
        , m_subtree(subtree)
        , m_visited(size_t(hierarchy.slotCount()), false)
        , m_result(hierarchy)
    {
    }

    void placeRoots(const QList<qsizetype> &roots)
    {
        for (qsizetype i = 0; i < roots.size(); ++i) {
            placeSubtree(roots.at(i));
            if (i + 1 < roots.size())
                m_offset += 2 * m_sibling;
        }
    }

    // Topics that no root reached take the next slots of the depth-0 row.
    void placeUnreached()
    {
        for (const qsizetype slot : m_hierarchy.nodeSlots) {
            if (m_result.contains(slot))
                continue;
            store(slot, 0, m_offset);
            m_offset += m_sibling;
        }
    }

    LayoutResult result() const { return m_result.toResult(); }

private:
    // A parent whose children are being placed.
    struct Frame
    {
        qsizetype slot;
        qsizetype depth;
        double start; // the leaf-axis offset when its first child began
        std::span<const qsizetype> children;
        size_t next; // index of the next child to place
    };

    void placeSubtree(qsizetype root)
    {
        enter(root, 0);
        while (!m_stack.empty()) {
            Frame &top = m_stack.back();
            if (top.next < top.children.size()) {
                if (top.next > 0)
                    m_offset += m_subtree; // the gap after every child but the last
                const qsizetype child = top.children[top.next++];
                enter(child, top.depth + 1); // may grow the stack: top is not used after this
                continue;
            }
            const Frame done = top;
            m_stack.pop_back();
            store(done.slot, done.depth, (done.start + (m_offset - m_sibling)) / 2);
        }
    }

    // Visits id: places a leaf at once, opens a frame for a parent, skips a topic seen before.
    void enter(qsizetype slot, qsizetype depth)
    {
        if (m_visited[size_t(slot)])
            return;
        m_visited[size_t(slot)] = true;
        const std::span<const qsizetype> children = m_hierarchy.childSlots(slot);
        if (children.empty()) {
            store(slot, depth, m_offset);
            m_offset += m_sibling;
            return;
        }
        m_stack.push_back({ slot, depth, m_offset, children, 0 });
    }

    void store(qsizetype slot, qsizetype depth, double p)
    {
        const double d = double(depth) * m_level;
        m_result.insert(slot, m_orientation == TreeLayout::Orientation::horizontal ? Point(d, p) : Point(p, d));
    }

    const LayoutHierarchy &m_hierarchy;
    const TreeLayout::Orientation m_orientation;
    const double m_level;
    const double m_sibling;
    const double m_subtree;
    double m_offset = 0;
    std::vector<bool> m_visited; // by slot
    std::vector<Frame> m_stack;
    SlotPoints m_result;
};

} // namespace

LayoutResult TreeLayout::layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const
{
    return layoutTree(
        nodes, edges, orientation, canvasSize.width, canvasSize.height, levelSpacing, siblingSpacing, subtreeSpacing);
}

LayoutResult TreeLayout::layoutTree(const SharedList<Node> &nodes, const SharedList<Edge> &edges,
    Orientation orientation, double width, double height, double levelSpacing, double siblingSpacing,
    double subtreeSpacing)
{
    if (nodes.isEmpty())
        return {};
    const LayoutHierarchy hierarchy = LayoutHierarchy::derive(nodes, edges);
    TreePlacement placement(hierarchy, orientation, levelSpacing, siblingSpacing, subtreeSpacing);
    placement.placeRoots(hierarchy.rootSlots);
    placement.placeUnreached();
    return centreLayout(placement.result(), width, height);
}

LayoutResult TreeLayout::centreLayout(LayoutResult result, double width, double height)
{
    if (result.isEmpty())
        return result;
    const Point first = result.entries().first().point;
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const LayoutResult::Entry &e : result) {
        minX = std::min(minX, e.point.x);
        maxX = std::max(maxX, e.point.x);
        minY = std::min(minY, e.point.y);
        maxY = std::max(maxY, e.point.y);
    }
    result.translate(width / 2 - (minX + maxX) / 2, height / 2 - (minY + maxY) / 2);
    return result;
}
