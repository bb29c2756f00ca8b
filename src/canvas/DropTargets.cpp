/*
 * Finds the topic a drag or a drop aims at by walking candidate positions in a topic list and
 * measuring the straight-line distance from each topic's position to the point. Candidates come
 * from allRows or from a spatial query.
 */
#include "canvas/DropTargets.h"

#include <QLineF>

namespace DropTargets {

QList<qsizetype> allRows(qsizetype n)
{
    QList<qsizetype> rows(n);
    for (qsizetype i = 0; i < n; ++i)
        rows[i] = i;
    return rows;
}

std::optional<QUuid> nearest(const SharedList<Node> &nodes, const QList<qsizetype> &candidates, QPointF p,
    const QUuid &exclude, const QSet<QUuid> &selected, double radius)
{
    std::optional<QUuid> best;
    double bestDistance = 0;
    for (qsizetype i : candidates) {
        // Positions outside the list are skipped.
        if (i < 0 || i >= nodes.size())
            continue;
        const Node &n = nodes.at(i);
        if (n.id == exclude || selected.contains(n.id))
            continue;
        const double d = QLineF(p, n.position.toQPointF()).length();
        // The strict comparison keeps the earlier candidate when two are equally near.
        if (d < radius && (!best || d < bestDistance)) {
            best = n.id;
            bestDistance = d;
        }
    }
    return best;
}

std::optional<QUuid> firstWithin(
    const SharedList<Node> &nodes, const QList<qsizetype> &candidates, QPointF p, const QUuid &source, double radius)
{
    for (qsizetype i : candidates) {
        if (i < 0 || i >= nodes.size())
            continue;
        const Node &n = nodes.at(i);
        // Returns the first topic in candidate order that is in range, not the nearest one.
        if (n.id != source && QLineF(p, n.position.toQPointF()).length() < radius)
            return n.id;
    }
    return std::nullopt;
}

} // namespace DropTargets
