#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>

#include <limits>

// Where a flow of children goes: left to right, wrapping into a new row when the next child
// would pass the width. The spacing is both the gap between neighbours in a row and between
// rows. Children keep their own sizes; a child wider than the width gets a row of its own.
namespace FlowArrangement {

constexpr double unbounded = std::numeric_limits<double>::infinity();

struct Result
{
    QSizeF size; // the width given, and the height down to the bottom of the last row
    QList<QPointF> positions; // each child's top-left corner, in child order

    friend bool operator==(const Result &, const Result &) = default;
};

Result arrange(const QList<QSizeF> &sizes, double maxWidth, double spacing);

} // namespace FlowArrangement
