#pragma once

#include "model/Geometry.h"

#include <QList>

// Where aligning or spreading out a group of topics puts them. Positions are topic centres;
// a topic's size plays no part.
namespace NodeArrangement {

enum class AlignMode { left, right, top, bottom, centerH, centerV };
enum class DistributeAxis { horizontal, vertical };

// The smallest distance consecutive topics end up apart when spread out.
constexpr double minimumSpacing = 80;

// The positions, in the same order, lined up on the group's smallest or largest x or y, or on
// the middle of its extent. Fewer than two positions come back unchanged.
QList<Point> aligned(const QList<Point> &positions, AlignMode mode);

// The positions, in the same order, spread out along the axis: sorted by that coordinate
// (equal ones keep their order), the first stays, the others follow at even steps of the
// group's span divided by the gaps, never closer than minimumSpacing. The other coordinate
// stays. Fewer than two positions come back unchanged.
QList<Point> distributed(const QList<Point> &positions, DistributeAxis axis);

// The order in which distributed() places the positions: indexes sorted by the coordinate
// along the axis, stable.
QList<qsizetype> sortedAlong(const QList<Point> &positions, DistributeAxis axis);

} // namespace NodeArrangement
