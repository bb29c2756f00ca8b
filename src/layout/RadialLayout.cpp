#include "layout/RadialLayout.h"

#include "layout/BottomRow.h"
#include "layout/SlotPoints.h"
#include "layout/SubtreeLeaves.h"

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
    RadialPlacement(const LayoutHierarchy &hierarchy, const SubtreeLeaves &leaves, double base, double ring,
        Point centre, bool multiRoot)
        : m_hierarchy(hierarchy)
        , m_leaves(leaves)
        , m_base(base)
        , m_ring(ring)
        , m_centre(centre)
        , m_multiRoot(multiRoot)
        , m_result(hierarchy)
    {
    }

    // Claims slot for a root placed by the caller; false when it was placed already.
    bool claim(qsizetype slot, Point point)
    {
        if (m_result.contains(slot))
            return false;
        m_result.insert(slot, point);
        return true;
    }

    // Places the children of slot (at depth) over the wedge from a0 to a1, and everything below.
    void placeChildren(qsizetype slot, qsizetype depth, double a0, double a1)
    {
        pushChildren(slot, depth, a0, a1);
        while (!m_stack.empty()) {
            const Pending p = m_stack.back();
            m_stack.pop_back();
            if (m_result.contains(p.slot))
                continue;
            m_result.insert(p.slot, pointAt(p.start + p.span / 2, radius(p.depth)));
            pushChildren(p.slot, p.depth + 1, p.start, p.start + p.span);
        }
    }

    Point pointAt(double angle, double r) const
    {
        return Point(m_centre.x + r * std::cos(angle), m_centre.y + r * std::sin(angle));
    }

    SlotPoints &points() { return m_result; }

private:
    // A child waiting to be placed at depth over the wedge [start, start + span].
    struct Pending
    {
        qsizetype slot;
        qsizetype depth;
        double start;
        double span;
    };

    double radius(qsizetype depth) const { return m_base + double(m_multiRoot ? depth : depth - 1) * m_ring; }

    // Pushed first to last, so they are popped last to first (the mirrored order).
    void pushChildren(qsizetype slot, qsizetype depth, double a0, double a1)
    {
        const std::span<const qsizetype> children = m_hierarchy.childSlots(slot);
        if (children.empty())
            return;
        const double total = m_leaves.sum(children);
        double a = a0;
        for (const qsizetype child : children) {
            const double span = (a1 - a0) * (m_leaves.of(child) / total);
            m_stack.push_back({ child, depth, a, span });
            a = a + span;
        }
    }

    const LayoutHierarchy &m_hierarchy;
    const SubtreeLeaves &m_leaves;
    const double m_base;
    const double m_ring;
    const Point m_centre;
    const bool m_multiRoot;
    std::vector<Pending> m_stack;
    SlotPoints m_result;
};

} // namespace

LayoutResult RadialLayout::layout(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvasSize) const
{
    if (nodes.isEmpty())
        return {};
    const Point centre(canvasSize.width / 2, canvasSize.height / 2);
    const LayoutHierarchy hierarchy = LayoutHierarchy::derive(nodes, edges);

    SubtreeLeaves leaves(hierarchy);
    for (const qsizetype root : hierarchy.rootSlots)
        leaves.count(root);

    const qsizetype n = hierarchy.rootSlots.size();
    RadialPlacement placement(hierarchy, leaves, baseRadius, ringSpacing, centre, n != 1);
    if (n == 1) {
        if (placement.claim(hierarchy.rootSlots.first(), centre))
            placement.placeChildren(hierarchy.rootSlots.first(), 1, 0, twoPi);
    } else {
        for (qsizetype i = n - 1; i >= 0; --i) { // mirrored order: see RadialPlacement
            const double theta = double(i) * twoPi / double(n);
            const qsizetype root = hierarchy.rootSlots.at(i);
            if (placement.claim(root, placement.pointAt(theta, baseRadius)))
                placement.placeChildren(
                    root, 1, theta - std::numbers::pi / double(n), theta + std::numbers::pi / double(n));
        }
    }
    placeOnBottomRow(placement.points(), hierarchy, canvasSize.height);
    return placement.points().toResult();
}

double RadialLayout::leafCount(
    const QUuid &id, LeafCounts &memo, QSet<QUuid> &inProgress, const LayoutHierarchy &hierarchy)
{
    const qsizetype slot = hierarchy.slotIndex.value(id, -1);
    if (slot < 0) { // an id that nothing names has no children
        if (const auto it = memo.constFind(id); it != memo.cend())
            return *it;
        if (!inProgress.contains(id))
            memo.insert(id, 1);
        return 1;
    }
    // Known counts and topics being counted go in by slot, the counts come back out by id.
    SubtreeLeaves leaves(hierarchy);
    for (auto it = memo.cbegin(); it != memo.cend(); ++it)
        if (const qsizetype known = hierarchy.slotIndex.value(it.key(), -1); known >= 0)
            leaves.setCount(known, *it);
    for (const QUuid &topic : std::as_const(inProgress))
        if (const qsizetype open = hierarchy.slotIndex.value(topic, -1); open >= 0)
            leaves.setInProgress(open);
    const double count = leaves.count(slot);
    for (qsizetype s = 0; s < hierarchy.slotCount(); ++s)
        if (leaves.isCounted(s))
            memo.insert(hierarchy.ids.at(s), leaves.of(s));
    return count;
}

double RadialLayout::sumLeafCounts(const QList<QUuid> &ids, const LeafCounts &memo)
{
    double total = 0;
    for (const QUuid &id : ids)
        total += memo.value(id, 1);
    return total;
}
