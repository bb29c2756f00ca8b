#pragma once

#include <QList>
#include <QPolygonF>
#include <QRectF>

#include <optional>

// The dashes of a closed outline stroked with the pattern [on, off] from phase 0, laid out as
// Qt's dasher lays them: along the outline from its first point and back to it, `on` drawn and
// `off` left out, a dash that reaches a corner going on round it. Laid out here rather than by
// the stroker so that a picture drawn in bands strokes in each band only the dashes that meet
// it, each where the whole outline puts it.
namespace ContourDashes {

// The dashes as open polylines, in order along the outline. With `within`, only those whose
// points come within `reach` of it (a stroke reaches no further than its widest mitre).
QList<QPolygonF> of(const QPolygonF &outline, double on, double off, const std::optional<QRectF> &within = std::nullopt,
    double reach = 0);

} // namespace ContourDashes
