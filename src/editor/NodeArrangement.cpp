/*
 * Computes new topic centres for aligning or spreading out a group. aligned() finds the group's
 * smallest and largest value along one axis and writes one target onto every position.
 * distributed() ranks the positions with sortedAlong() and places them at even steps from the
 * lowest. Both return a copy in the input order and leave the other coordinate as it was.
 */
#include "editor/NodeArrangement.h"

#include <algorithm>
#include <numeric>

namespace NodeArrangement {

namespace {

bool movesAlongX(AlignMode mode)
{
    // Left, right and centerH move x; top, bottom and centerV move y.
    return mode == AlignMode::left || mode == AlignMode::right || mode == AlignMode::centerH;
}

double coordinate(const Point &p, DistributeAxis axis)
{
    return axis == DistributeAxis::horizontal ? p.x : p.y;
}

} // namespace

QList<Point> aligned(const QList<Point> &positions, AlignMode mode)
{
    if (positions.size() < 2)
        return positions;
    const bool alongX = movesAlongX(mode);
    const auto value = [alongX](const Point &p) { return alongX ? p.x : p.y; };
    const auto [lo, hi] = std::minmax_element(
        positions.cbegin(), positions.cend(), [&](const Point &a, const Point &b) { return value(a) < value(b); });
    double target = 0;
    switch (mode) {
    case AlignMode::left:
    case AlignMode::top:
        target = value(*lo);
        break;
    case AlignMode::right:
    case AlignMode::bottom:
        target = value(*hi);
        break;
    case AlignMode::centerH:
    case AlignMode::centerV:
        // For example, x values 10 and 50 give a target of 30.
        target = (value(*lo) + value(*hi)) * 0.5;
        break;
    }
    QList<Point> out = positions;
    for (Point &p : out)
        (alongX ? p.x : p.y) = target;
    return out;
}

QList<qsizetype> sortedAlong(const QList<Point> &positions, DistributeAxis axis)
{
    QList<qsizetype> order(positions.size());
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return coordinate(positions.at(a), axis) < coordinate(positions.at(b), axis);
    });
    return order;
}

QList<Point> distributed(const QList<Point> &positions, DistributeAxis axis)
{
    const qsizetype n = positions.size();
    if (n < 2)
        return positions;
    const QList<qsizetype> order = sortedAlong(positions, axis);
    const double first = coordinate(positions.at(order.first()), axis);
    const double last = coordinate(positions.at(order.last()), axis);
    const double span = last - first;
    // For example, coordinates 0, 40 and 100 with n = 3 give a span of 100 and a step of 50, which
    // is raised to 80, so they land at 0, 80 and 160. A span under one point, as when all
    // coordinates match, steps by minimumSpacing alone.
    const double spacing = span < 1 ? minimumSpacing : std::max(span / double(n - 1), minimumSpacing);
    QList<Point> out = positions;
    for (qsizetype i = 0; i < n; ++i) {
        // Writing through order[i] keeps each position in its original slot while it receives the
        // i-th step.
        Point &p = out[order.at(i)];
        (axis == DistributeAxis::horizontal ? p.x : p.y) = first + double(i) * spacing;
    }
    return out;
}

} // namespace NodeArrangement
