#include "layout/LeftRightTreeLayout.h"

#include "layout/BottomRow.h"
#include "layout/LayoutHierarchy.h"
#include "layout/PlacedLeaves.h"

#include <algorithm>
#include <vector>

namespace {

// A topic waiting to be placed: its depth, side (+1 right, −1 left) and vertical offset
// from the canvas centre.
struct Pending
{
    qsizetype slot;
    qsizetype depth;
    double side;
    double y;
};

// Depth-first placement with an explicit stack. Children are pushed last to first and a
// topic is checked for a point only when it is popped, so the order of visits is exactly that
// of a recursive descent.
//
// Each child gets a band of one sibling spacing per leaf slot it takes (PlacedLeaves); the
// bands of a topic's children are stacked in order and centred on it, and the root's children
// step away from the root by their bands (downwards on the right, upwards on the left, the first
// child of each side level with the root), so neighbouring subtrees never share a point. Where
// every band is one slot, this is the plain spread by the sibling spacing, to the bit.
class LeftRightPlacement
{
public:
    LeftRightPlacement(const LayoutHierarchy &hierarchy, const PlacedLeaves &leaves, SlotPoints &result, Size canvas,
        double level, double sibling)
        : m_hierarchy(hierarchy)
        , m_leaves(leaves)
        , m_result(result)
        , m_canvas(canvas)
        , m_level(level)
        , m_sibling(sibling)
    {
    }

    void placeRoot(qsizetype root)
    {
        m_result.insert(root, Point(m_canvas.width / 2, m_canvas.height / 2));
        const std::span<const qsizetype> children = m_hierarchy.childSlots(root);
        std::vector<Pending> level;
        level.reserve(children.size());
        double right = 0;
        double left = 0;
        for (size_t i = 0; i < children.size(); ++i) {
            const double band = m_leaves.ofChild(root, i);
            // The first band of each side is centred level with the root.
            if (i == 0)
                right = -(band - 1) * m_sibling / 2;
            else if (i == 1)
                left = (band - 1) * m_sibling / 2;
            if (i % 2 == 0) {
                level.push_back({ children[i], 1, 1, right + (band - 1) * m_sibling / 2 });
                right += band * m_sibling;
            } else {
                level.push_back({ children[i], 1, -1, left - (band - 1) * m_sibling / 2 });
                left -= band * m_sibling;
            }
        }
        m_stack.assign(level.rbegin(), level.rend());
        run();
    }

private:
    void run()
    {
        while (!m_stack.empty()) {
            const Pending p = m_stack.back();
            m_stack.pop_back();
            if (m_result.contains(p.slot))
                continue;
            m_result.insert(
                p.slot, Point(m_canvas.width / 2 + double(p.depth) * p.side * m_level, m_canvas.height / 2 + p.y));
            pushChildren(p);
        }
    }

    // Pushes the children of p last to first, each at the middle of its band.
    void pushChildren(const Pending &p)
    {
        const std::span<const qsizetype> children = m_hierarchy.childSlots(p.slot);
        double total = 0;
        for (size_t j = 0; j < children.size(); ++j)
            total += m_leaves.ofChild(p.slot, j);
        const size_t first = m_stack.size();
        double before = 0; // the slots of the children before j
        for (size_t j = 0; j < children.size(); ++j) {
            const double band = m_leaves.ofChild(p.slot, j);
            m_stack.push_back({ children[j], p.depth + 1, p.side,
                p.y - (total - 1) * m_sibling / 2 + (before + (band - 1) / 2) * m_sibling });
            before += band;
        }
        std::reverse(m_stack.begin() + std::ptrdiff_t(first), m_stack.end());
    }

    const LayoutHierarchy &m_hierarchy;
    const PlacedLeaves &m_leaves;
    SlotPoints &m_result;
    const Size m_canvas;
    const double m_level;
    const double m_sibling;
    std::vector<Pending> m_stack;
};

} // namespace

LayoutResult LeftRightTreeLayout::layout(
    const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const
{
    if (nodes.isEmpty())
        return {};
    const LayoutHierarchy hierarchy = LayoutHierarchy::derive(nodes, edges);
    const PlacedLeaves leaves(hierarchy);
    SlotPoints points(hierarchy);
    LeftRightPlacement placement(hierarchy, leaves, points, canvasSize, levelSpacing, siblingSpacing);
    for (const qsizetype root : hierarchy.rootSlots)
        placement.placeRoot(root);
    placeOnBottomRow(points, hierarchy, canvasSize.height);
    return points.toResult();
}
