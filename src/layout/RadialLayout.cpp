#include "RadialLayout.h"

#include "BottomRow.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double twoPi = 2 * std::numbers::pi;

// Places the subtrees below the roots, wedge by wedge, each topic once.
//
// Placing under every parent in turn with the last placement winning costs exponential time
// where branches rejoin. When no cycle is in the way, the last placement of a topic in the
// depth-first order is its first one in the mirrored order (roots and children taken last to
// first), and everything below a topic met a second time was placed already. So the walk
// goes in mirrored order and skips topics already placed: the same points, linear time. The
// wedges of a topic's children are still summed first to last, so the angles are bit for bit
// those of the forward walk.
class RadialPlacement
{
public:
    RadialPlacement(const LayoutHierarchy &hierarchy, const RadialLayout::LeafCounts &memo, double base, double ring,
        Point centre, bool multiRoot)
        : m_hierarchy(hierarchy)
        , m_memo(memo)
        , m_base(base)
        , m_ring(ring)
        , m_centre(centre)
        , m_multiRoot(multiRoot)
    {
    }

    // Claims id for a root placed by the caller; false when it was placed already.
    bool claim(const QUuid &id, Point point)
    {
        if (m_result.contains(id))
            return false;
        m_result.insert(id, point);
        return true;
    }

    // Places the children of id (at depth) over the wedge from a0 to a1, and everything below.
    void placeChildren(const QUuid &id, qsizetype depth, double a0, double a1)
    {
        pushChildren(id, depth, a0, a1);
        while (!m_stack.empty()) {
            const Pending p = m_stack.back();
            m_stack.pop_back();
            if (m_result.contains(p.id))
                continue;
            m_result.insert(p.id, pointAt(p.start + p.span / 2, radius(p.depth)));
            pushChildren(p.id, p.depth + 1, p.start, p.start + p.span);
        }
    }

    Point pointAt(double angle, double r) const
    {
        return Point(m_centre.x + r * std::cos(angle), m_centre.y + r * std::sin(angle));
    }

    LayoutResult takeResult() { return std::move(m_result); }
    const LayoutResult &result() const { return m_result; }

private:
    // A child waiting to be placed at depth over the wedge [start, start + span].
    struct Pending
    {
        QUuid id;
        qsizetype depth;
        double start;
        double span;
    };

    double radius(qsizetype depth) const { return m_base + double(m_multiRoot ? depth : depth - 1) * m_ring; }

    // Pushed first to last, so they are popped last to first (the mirrored order).
    void pushChildren(const QUuid &id, qsizetype depth, double a0, double a1)
    {
        const QList<QUuid> &children = m_hierarchy.childrenOf(id);
        if (children.isEmpty())
            return;
        const double total = RadialLayout::sumLeafCounts(children, m_memo);
        double a = a0;
        for (const QUuid &child : children) {
            const double span = (a1 - a0) * (m_memo.value(child, 1) / total);
            m_stack.push_back({ child, depth, a, span });
            a = a + span;
        }
    }

    const LayoutHierarchy &m_hierarchy;
    const RadialLayout::LeafCounts &m_memo;
    const double m_base;
    const double m_ring;
    const Point m_centre;
    const bool m_multiRoot;
    std::vector<Pending> m_stack;
    LayoutResult m_result;
};

} // namespace

LayoutResult RadialLayout::layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const
{
    if (nodes.isEmpty())
        return {};
    const Point centre(canvasSize.width / 2, canvasSize.height / 2);
    const LayoutHierarchy hierarchy = LayoutHierarchy::derive(nodes, edges);

    LeafCounts memo;
    QSet<QUuid> inProgress;
    for (const QUuid &root : hierarchy.roots)
        leafCount(root, memo, inProgress, hierarchy);
    for (const Node &n : nodes)
        if (!memo.contains(n.id))
            memo.insert(n.id, 1);

    const qsizetype n = hierarchy.roots.size();
    RadialPlacement placement(hierarchy, memo, baseRadius, ringSpacing, centre, n != 1);
    if (n == 1) {
        if (placement.claim(hierarchy.roots.first(), centre))
            placement.placeChildren(hierarchy.roots.first(), 1, 0, twoPi);
    } else {
        for (qsizetype i = n - 1; i >= 0; --i) { // mirrored order: see RadialPlacement
            const double theta = double(i) * twoPi / double(n);
            const QUuid &root = hierarchy.roots.at(i);
            if (placement.claim(root, placement.pointAt(theta, baseRadius)))
                placement.placeChildren(
                    root, 1, theta - std::numbers::pi / double(n), theta + std::numbers::pi / double(n));
        }
    }
    LayoutResult result = placement.takeResult();
    placeOnBottomRow(result, nodes, canvasSize.height);
    return result;
}

double RadialLayout::leafCount(
    const QUuid &id, LeafCounts &memo, QSet<QUuid> &inProgress, const LayoutHierarchy &hierarchy)
{
    // A topic being counted: its children, the next one to count, and the sum so far.
    struct Frame
    {
        QUuid id;
        const QList<QUuid> *children;
        qsizetype next;
        double sum;
    };
    std::vector<Frame> stack;
    double last = 0; // the count the latest finished call returned

    auto enter = [&](const QUuid &topic) {
        if (const auto it = memo.constFind(topic); it != memo.cend()) {
            last = *it;
            return;
        }
        if (inProgress.contains(topic)) {
            last = 1;
            return;
        }
        inProgress.insert(topic);
        stack.push_back({ topic, &hierarchy.childrenOf(topic), 0, 0 });
    };

    enter(id);
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next > 0)
            top.sum += last; // the count of the child entered before
        if (top.next < top.children->size()) {
            const QUuid child = top.children->at(top.next++);
            enter(child); // its count is folded in when this frame is on top again
            continue;
        }
        const double count = top.children->isEmpty() ? 1 : top.sum;
        memo.insert(top.id, count);
        inProgress.remove(top.id);
        stack.pop_back();
        last = count;
    }
    return last;
}

double RadialLayout::sumLeafCounts(const QList<QUuid> &ids, const LeafCounts &memo)
{
    double total = 0;
    for (const QUuid &id : ids)
        total += memo.value(id, 1);
    return total;
}
