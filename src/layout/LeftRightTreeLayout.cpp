#include "LeftRightTreeLayout.h"

#include "BottomRow.h"
#include "LayoutHierarchy.h"

#include <vector>

namespace {

// A topic waiting to be placed: its depth, side (+1 right, −1 left) and vertical offset
// from the canvas centre.
struct Pending
{
    QUuid id;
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
    LeftRightPlacement(
        const LayoutHierarchy &hierarchy, LayoutResult &result, Size canvas, double level, double sibling)
        : m_hierarchy(hierarchy)
        , m_result(result)
        , m_canvas(canvas)
        , m_level(level)
        , m_sibling(sibling)
    {
    }

    void placeRoot(const QUuid &root)
    {
        m_result.insert(root, Point(m_canvas.width / 2, m_canvas.height / 2));
        const QList<QUuid> &children = m_hierarchy.childrenOf(root);
        std::vector<Pending> level;
        level.reserve(size_t(children.size()));
        double right = 0;
        double left = 0;
        for (qsizetype i = 0; i < children.size(); ++i) {
            if (i % 2 == 0) {
                level.push_back({ children.at(i), 1, 1, right });
                right += m_sibling;
            } else {
                level.push_back({ children.at(i), 1, -1, left });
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
            if (m_result.contains(p.id))
                continue;
            m_result.insert(
                p.id, Point(m_canvas.width / 2 + double(p.depth) * p.side * m_level, m_canvas.height / 2 + p.y));
            const QList<QUuid> &children = m_hierarchy.childrenOf(p.id);
            const double n = double(children.size());
            for (qsizetype j = children.size() - 1; j >= 0; --j)
                m_stack.push_back(
                    { children.at(j), p.depth + 1, p.side, p.y - (n - 1) * m_sibling / 2 + double(j) * m_sibling });
        }
    }

    const LayoutHierarchy &m_hierarchy;
    LayoutResult &m_result;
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
    LayoutResult result;
    result.reserve(nodes.size());
    LeftRightPlacement placement(hierarchy, result, canvasSize, levelSpacing, siblingSpacing);
    for (const QUuid &root : hierarchy.roots)
        placement.placeRoot(root);
    placeOnBottomRow(result, nodes, canvasSize.height);
    return result;
}
