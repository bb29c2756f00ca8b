#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>

// How far to move what the canvas shows so that an item comes fully into view, clear of the
// overlays covering parts of it: the smallest move that does it, none when the item already
// shows whole. An item larger than the view shows its top-left part.
namespace RevealShift {

QPointF toShow(const QRectF &item, const QRectF &view, const QList<QRectF> &covered);

} // namespace RevealShift
