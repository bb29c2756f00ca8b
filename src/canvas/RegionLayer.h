#pragma once

#include "model/Geometry.h"
#include "model/Region.h"
#include "model/SharedList.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QUuid>

class QPainter;

// The region layer: how regions are drawn (fill, dashed or selected border, label, resize handle),
// what part of one lies under a point, and the arithmetic of moving and resizing them. All in
// canvas points; the canvas view owns the gestures.
namespace RegionLayer {

constexpr double minWidth = 80;
constexpr double minHeight = 60;
constexpr double cornerRadius = 12;
constexpr double padding = 8;
constexpr double handleDiameter = 14;
// Drags start after this many view points.
constexpr double moveThreshold = 3;
constexpr double resizeThreshold = 2;

// The eight choices of a region's Color menu.
const QStringList &palette();

// A move or resize in progress (canvas points).
struct Drag
{
    QUuid movingId;
    Point moveOffset;
    QUuid resizingId;
    Point resizeDelta;
};

// Drag distances in view points become canvas points; a zoom at or below 0.01 counts as 0.01.
Point toCanvasDistance(QPointF viewTranslation, double zoom);
// The stored rectangle moved, or resized from its origin (never below 80 x 60).
Rect moved(const Rect &stored, Point delta);
Rect resized(const Rect &stored, Point delta);
// What is shown now: the stored rectangle with the drag in progress.
QRectF displayRect(const Region &region, const Drag &drag);

// The text of the label capsule: two vertical ellipses, two spaces and the label.
QString labelText(const QString &label);
QRectF labelRect(const Region &region, const QRectF &display);
QRectF resizeHandleRect(const QRectF &display);

enum class Part { none, body, label, resizeHandle };
struct Hit
{
    QUuid id;
    Part part = Part::none;
};
// The topmost region part under p; the resize handle only on the selected region.
Hit hitAt(const SharedList<Region> &regions, const QUuid &selected, const Drag &drag, QPointF p);

// Paints every region that reaches into visible, in map order; the label of renamingId is left
// out (its rename field shows instead).
void paint(QPainter &painter, const SharedList<Region> &regions, const QUuid &selected, const Drag &drag,
    const QRectF &visible, const QUuid &renamingId = {});

} // namespace RegionLayer
