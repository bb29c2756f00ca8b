#include "canvas/RevealShift.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The move along one axis that brings [low, high] inside [from, to], its start first.
double intoRange(double low, double high, double from, double to)
{
    if (high - low > to - from || low < from)
        return from - low;
    if (high > to)
        return to - high;
    return 0;
}

bool inside(const QRectF &item, const QRectF &view)
{
    // Rounding in the moves must not count as leaving the view.
    return view.adjusted(-0.01, -0.01, 0.01, 0.01).contains(item);
}

bool clear(const QRectF &item, const QList<QRectF> &covered)
{
    return std::none_of(covered.cbegin(), covered.cend(), [&](const QRectF &c) { return c.intersects(item); });
}

} // namespace

namespace RevealShift {

QPointF toShow(const QRectF &item, const QRectF &view, const QList<QRectF> &covered)
{
    const QPointF inView(intoRange(item.left(), item.right(), view.left(), view.right()),
        intoRange(item.top(), item.bottom(), view.top(), view.bottom()));
    QPointF best = inView;
    if (clear(item.translated(inView), covered))
        return inView;
    // Step past each overlay in the item's way, to whichever side costs the least move; a step
    // may land on another overlay, so steps are tried in pairs too.
    double bestCost = INFINITY;
    const auto stepsPast = [](const QRectF &at, const QRectF &c) {
        return std::array<QPointF, 4> { QPointF(0, c.top() - at.bottom()), QPointF(0, c.bottom() - at.top()),
            QPointF(c.left() - at.right(), 0), QPointF(c.right() - at.left(), 0) };
    };
    const auto consider = [&](QPointF shift) {
        const QRectF moved = item.translated(shift);
        const double cost = std::abs(shift.x()) + std::abs(shift.y());
        if (cost < bestCost && inside(moved, view) && clear(moved, covered)) {
            bestCost = cost;
            best = shift;
        }
    };
    for (const QRectF &first : covered) {
        const QRectF at = item.translated(inView);
        if (!first.intersects(at))
            continue;
        for (const QPointF &step : stepsPast(at, first)) {
            consider(inView + step);
            for (const QRectF &second : covered)
                if (second.intersects(at.translated(step)))
                    for (const QPointF &next : stepsPast(at.translated(step), second))
                        consider(inView + step + next);
        }
    }
    return best;
}

} // namespace RevealShift
