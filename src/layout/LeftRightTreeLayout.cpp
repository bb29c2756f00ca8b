#include "layout/LeftRightTreeLayout.h"

#include "layout/BottomRow.h"
#include "layout/LayoutHierarchy.h"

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
class LeftRightPlacement
{
public:
    LeftRightPlacement(const LayoutHierarchy &hierarchy, SlotPoints &result, Size canvas, double level, double sibling)
        : m_hierarchy(hierarchy)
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
            if (i % 2 == 0) {
                level.push_back({ children[i], 1, 1, right });
                right += m_sibling;
            } else {
                level.push_back({ children[i], 1, -1, left });
                left -= m_sibling;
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
            const std::span<const qsizetype> children = m_hierarchy.childSlots(p.slot);
            const double n = double(children.size());
            for (qsizetype j = qsizetype(children.size()) - 1; j >= 0; --j)
                m_stack.push_back({ children[size_t(j)], p.depth + 1, p.side,
                    p.y - (n - 1) * m_sibling / 2 + double(j) * m_sibling });
        }
    }

    const LayoutHierarchy &m_hierarchy;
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
    SlotPoints points(hierarchy);
    LeftRightPlacement placement(hierarchy, points, canvasSize, levelSpacing, siblingSpacing);
    for (const qsizetype root : hierarchy.rootSlots)
        placement.placeRoot(root);
    placeOnBottomRow(points, hierarchy, canvasSize.height);
    return points.toResult();
}
