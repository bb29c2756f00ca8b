#include "ReferenceLayouts.h"

#include <QHash>
#include <QSet>

#include <cmath>
#include <numbers>

namespace ReferenceLayouts {

namespace {

using Children = QHash<QUuid, QList<QUuid>>;

struct Derived
{
    QList<QUuid> roots;
    Children children;
};

Derived derive(const SharedList<Node> &nodes, const SharedList<Edge> &edges)
{
    Derived d;
    QSet<QUuid> targets;
    for (const Edge &e : edges)
        targets.insert(e.to);
    for (const Node &n : nodes)
        if (!targets.contains(n.id))
            d.roots.append(n.id);
    for (const Edge &e : edges)
        d.children[e.from].append(e.to);
    return d;
}

struct TreeState
{
    const Children &children;
    TreeLayout::Orientation orientation;
    double L, S, T;
    double offset = 0;
    QSet<QUuid> visited;
    LayoutResult result;

    void put(const QUuid &id, int depth, double p)
    {
        result.insert(
            id, orientation == TreeLayout::Orientation::horizontal ? Point(depth * L, p) : Point(p, depth * L));
    }

    void place(const QUuid &id, int depth)
    {
        if (visited.contains(id))
            return;
        visited.insert(id);
        const QList<QUuid> kids = children.value(id);
        double p;
        if (kids.isEmpty()) {
            p = offset;
            offset += S;
        } else {
            const double start = offset;
            for (int i = 0; i < kids.size(); ++i) {
                place(kids.at(i), depth + 1);
                if (i != kids.size() - 1)
                    offset += T;
            }
            p = (start + (offset - S)) / 2;
        }
        put(id, depth, p);
    }
};

int leafCount(const QUuid &id, QHash<QUuid, int> &memo, QSet<QUuid> &inProgress, const Children &children)
{
    if (memo.contains(id))
        return memo.value(id);
    if (inProgress.contains(id))
        return 1;
    inProgress.insert(id);
    const QList<QUuid> kids = children.value(id);
    int count = 0;
    for (const QUuid &k : kids)
        count += leafCount(k, memo, inProgress, children);
    if (kids.isEmpty())
        count = 1;
    memo.insert(id, count);
    inProgress.remove(id);
    return count;
}

struct RadialState
{
    const Children &children;
    const QHash<QUuid, int> &memo;
    double base, ring, cx, cy;
    bool multi;
    QSet<QUuid> path;
    LayoutResult result;

    void placeChildren(const QUuid &id, int depth, double a0, double a1)
    {
        const QList<QUuid> kids = children.value(id);
        if (kids.isEmpty() || path.contains(id))
            return;
        path.insert(id);
        int total = 0;
        for (const QUuid &k : kids)
            total += memo.value(k, 1);
        const double r = multi ? base + depth * ring : base + (depth - 1) * ring;
        double a = a0;
        for (const QUuid &k : kids) {
            const double span = (a1 - a0) * (double(memo.value(k, 1)) / double(total));
            result.insert(k, Point(cx + r * std::cos(a + span / 2), cy + r * std::sin(a + span / 2)));
            placeChildren(k, depth + 1, a, a + span);
            a = a + span;
        }
        path.remove(id);
    }
};

void bottomRow(LayoutResult &result, const SharedList<Node> &nodes, double height)
{
    int k = 0;
    for (const Node &n : nodes)
        if (!result.contains(n.id))
            result.insert(n.id, Point(50 + 80 * k++, height - 50));
}

struct LeftRightState
{
    const Children &children;
    double w, h, L, S;
    QSet<QUuid> counted;
    QHash<QUuid, std::pair<QUuid, int>> drawnUnder; // topic -> (parent, child index) it is placed under
    QHash<QUuid, double> leaves;
    LayoutResult result;

    // The leaf slots of the subtree placed below id; a topic met again takes one slot.
    double count(const QUuid &id)
    {
        const QList<QUuid> kids = children.value(id);
        double sum = 0;
        for (int j = 0; j < kids.size(); ++j) {
            if (counted.contains(kids.at(j))) {
                sum += 1;
                continue;
            }
            counted.insert(kids.at(j));
            drawnUnder.insert(kids.at(j), { id, j });
            sum += count(kids.at(j));
        }
        const double n = kids.isEmpty() ? 1 : sum;
        leaves.insert(id, n);
        return n;
    }

    double band(const QUuid &parent, int j) const
    {
        const QUuid kid = children.value(parent).at(j);
        const bool drawnHere = drawnUnder.contains(kid) && drawnUnder.value(kid) == std::pair(parent, j);
        return drawnHere ? leaves.value(kid) : 1;
    }

    void place(const QUuid &id, int depth, double side, double y)
    {
        if (result.contains(id))
            return;
        result.insert(id, Point(w / 2 + depth * side * L, h / 2 + y));
        const QList<QUuid> kids = children.value(id);
        double total = 0;
        for (int j = 0; j < kids.size(); ++j)
            total += band(id, j);
        double before = 0;
        for (int j = 0; j < kids.size(); ++j) {
            const double b = band(id, j);
            place(kids.at(j), depth + 1, side, y - (total - 1) * S / 2 + (before + (b - 1) / 2) * S);
            before += b;
        }
    }
};

} // namespace

LayoutResult tree(const SharedList<Node> &nodes, const SharedList<Edge> &edges, TreeLayout::Orientation orientation,
    Size canvas, double level, double sibling, double subtree)
{
    if (nodes.isEmpty())
        return {};
    const Derived d = derive(nodes, edges);
    TreeState s { d.children, orientation, level, sibling, subtree, 0, {}, {} };
    for (int i = 0; i < d.roots.size(); ++i) {
        s.place(d.roots.at(i), 0);
        if (i != d.roots.size() - 1)
            s.offset += 2 * sibling;
    }
    for (const Node &n : nodes) {
        if (s.result.contains(n.id))
            continue;
        s.put(n.id, 0, s.offset);
        s.offset += sibling;
    }
    double minX = INFINITY, maxX = -INFINITY, minY = INFINITY, maxY = -INFINITY;
    for (const auto &e : s.result) {
        minX = std::min(minX, e.point.x), maxX = std::max(maxX, e.point.x);
        minY = std::min(minY, e.point.y), maxY = std::max(maxY, e.point.y);
    }
    const double dx = canvas.width / 2 - (minX + maxX) / 2;
    const double dy = canvas.height / 2 - (minY + maxY) / 2;
    LayoutResult centred;
    for (const auto &e : s.result)
        centred.insert(e.id, Point(e.point.x + dx, e.point.y + dy));
    return centred;
}

LayoutResult radial(const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvas, double base, double ring)
{
    if (nodes.isEmpty())
        return {};
    const Derived d = derive(nodes, edges);
    QHash<QUuid, int> memo;
    QSet<QUuid> inProgress;
    for (const QUuid &r : d.roots)
        leafCount(r, memo, inProgress, d.children);
    for (const Node &n : nodes)
        if (!memo.contains(n.id))
            memo.insert(n.id, 1);
    const double cx = canvas.width / 2, cy = canvas.height / 2;
    const int n = d.roots.size();
    RadialState s { d.children, memo, base, ring, cx, cy, n != 1, {}, {} };
    if (n == 1) {
        s.result.insert(d.roots.first(), Point(cx, cy));
        s.placeChildren(d.roots.first(), 1, 0, 2 * std::numbers::pi);
    } else {
        for (int i = 0; i < n; ++i) {
            const double theta = i * (2 * std::numbers::pi) / n;
            s.result.insert(d.roots.at(i), Point(cx + base * std::cos(theta), cy + base * std::sin(theta)));
            s.placeChildren(d.roots.at(i), 1, theta - std::numbers::pi / n, theta + std::numbers::pi / n);
        }
    }
    bottomRow(s.result, nodes, canvas.height);
    return s.result;
}

LayoutResult leftRight(
    const SharedList<Node> &nodes, const SharedList<Edge> &edges, Size canvas, double level, double sibling)
{
    if (nodes.isEmpty())
        return {};
    const Derived d = derive(nodes, edges);
    LeftRightState s { d.children, canvas.width, canvas.height, level, sibling, {}, {}, {}, {} };
    for (const QUuid &root : d.roots) {
        s.counted.insert(root);
        s.count(root);
        s.result.insert(root, Point(canvas.width / 2, canvas.height / 2));
        double right = 0, left = 0;
        const QList<QUuid> kids = d.children.value(root);
        for (int i = 0; i < kids.size(); ++i) {
            const double b = s.band(root, i);
            if (i == 0)
                right = -(b - 1) * sibling / 2;
            else if (i == 1)
                left = (b - 1) * sibling / 2;
            if (i % 2 == 0) {
                s.place(kids.at(i), 1, 1, right + (b - 1) * sibling / 2);
                right += b * sibling;
            } else {
                s.place(kids.at(i), 1, -1, left - (b - 1) * sibling / 2);
                left -= b * sibling;
            }
        }
    }
    bottomRow(s.result, nodes, canvas.height);
    return s.result;
}

} // namespace ReferenceLayouts
