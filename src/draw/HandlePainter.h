#pragma once

#include <QPointF>
#include <QRectF>

class QPainter;

// The looks of the canvas's handles and drag feedback: edge end and bend handles, the topic's
// connection handle, the link preview line and the rubber-band box. Positions are centres.
namespace HandlePainter {

constexpr double kEdgeHandleDiameter = 12;
constexpr double kConnectionHandleDiameter = 22;

// Orange dot with a white ring, at either end of a selected edge.
void paintEdgeEndpointHandle(QPainter &painter, QPointF centre);
// Purple dot with a white ring on a selected edge or relationship; fainter while at rest.
void paintEdgeBendHandle(QPainter &painter, QPointF centre, bool isDragging);
// Blue disc with a white plus beside a selected topic; invisible while it is being dragged.
void paintConnectionHandle(QPainter &painter, QPointF centre, bool isDragging);
// Dashed blue line from a topic to the dragged point, with a plus badge at its end.
void paintHandleDragPreview(QPainter &painter, QPointF from, QPointF to);
// Red disc with a white cross, the relationship's delete button.
void paintDeleteButton(QPainter &painter, QPointF centre);

// The rubber-band box of a drag from start to current, in any direction.
QRectF selectionBoxRect(QPointF start, QPointF current);
void paintSelectionBox(QPainter &painter, QPointF start, QPointF current);

} // namespace HandlePainter
