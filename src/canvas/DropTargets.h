#pragma once

#include "model/Node.h"
#include "model/SharedList.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QUuid>

#include <optional>

// Which topic a drag or a drop on the canvas aims at. Candidates are positions in the map's topic
// list in ascending order (those the spatial index finds near the point, or every topic); the
// rules are those of the whole list in map order.
namespace DropTargets {

// Connection-handle and Ctrl-drag targets, and the new end of a dragged edge end.
constexpr double nearestRadius = 50;
// What a dropped connection handle connects to.
constexpr double handleDropRadius = 40;

// Every position of a list of n topics.
QList<qsizetype> allRows(qsizetype n);

// The topic nearest to p, strictly closer than radius, other than exclude and the selected topics;
// of two at the same distance the earlier one in the map.
std::optional<QUuid> nearest(const SharedList<Node> &nodes, const QList<qsizetype> &candidates, QPointF p,
    const QUuid &exclude, const QSet<QUuid> &selected, double radius = nearestRadius);

// The first topic in map order, other than source, strictly closer to p than radius, selected
// or not.
std::optional<QUuid> firstWithin(const SharedList<Node> &nodes, const QList<qsizetype> &candidates, QPointF p,
    const QUuid &source, double radius = handleDropRadius);

} // namespace DropTargets
