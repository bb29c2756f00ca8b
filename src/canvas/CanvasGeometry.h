#pragma once

#include "editor/CanvasZoom.h"
#include "editor/OrderedIdSet.h"
#include "model/Edge.h"
#include "model/MindMap.h"

#include <QPointF>
#include <QRectF>

#include <array>
#include <functional>
#include <optional>

// The canvas's arithmetic as plain functions: the transform between canvas and view points, the
// rubber band and what it selects, the tree edge's curve, and the gesture thresholds.
namespace CanvasGeometry {

using Transform = CanvasZoom::Transform;

// A background drag starts after this many view points; a topic drag after this many canvas points.
constexpr double backgroundDragThreshold = 5;
constexpr double topicDragThreshold = 3;
// Two taps on one topic whose presses are closer than this (in milliseconds) open its title.
constexpr quint64 doubleTapIntervalMs = 350;
// Samples of an edge's curve tested by the rubber band.
constexpr int rubberBandEdgeSamples = 21;
// Zoom factor of one zoom-in or zoom-out command.
constexpr double zoomStep = 1.25;

QPointF toView(QPointF canvasPoint, const Transform &t);
QPointF toCanvas(QPointF viewPoint, const Transform &t);
QRectF toView(const QRectF &canvasRect, const Transform &t);
QRectF toCanvas(const QRectF &viewRect, const Transform &t);

// The rectangle between two corners given in any order.
QRectF rectBetween(QPointF a, QPointF b);
// Left and top edges inside, right and bottom outside; a rectangle without area holds nothing.
bool rectContains(const QRectF &rect, QPointF p);

// The four points of a tree edge's cubic curve (start, two controls, end).
std::array<QPointF, 4> edgeCurve(Point from, Point to, const std::optional<Point> &bend);
QPointF cubicPoint(const std::array<QPointF, 4> &curve, double t);
// Distance from p to the curve, measured on a polyline of samples.
double distanceToCubic(const std::array<QPointF, 4> &curve, QPointF p, int samples = 32);

// What a rubber band of viewRect selects: the topics whose centres it holds (every topic, also
// hidden ones) and the edges with one of their 21 curve samples in it. positionOf finds a
// topic's centre by id, or nothing when it does not exist.
// With nodeRows or edgeRows (rows of the map's lists, ascending), only those are tested: the
// ones a spatial index finds near the rectangle.
struct RectSelection
{
    OrderedIdSet nodes;
    OrderedIdSet edges;
};
RectSelection selectInRect(const MindMap &map, const std::function<std::optional<Point>(const QUuid &)> &positionOf,
    const QRectF &viewRect, const Transform &t,
    const QList<qsizetype> *nodeRows = nullptr, const QList<qsizetype> *edgeRows = nullptr);

// Whether a drag has travelled far enough to start (at least threshold from its start).
bool dragStarted(QPointF translation, double threshold);
// Whether a finished topic drag moves anything (strictly more than the threshold).
bool dragMoves(QPointF translation, double threshold = topicDragThreshold);

// The second of two taps on the same topic within the interval, outside presentation mode. The
// times are the press events' own (the window system's clock, in milliseconds), not when the
// presses were handled: a first tap that took long to handle still makes a double tap. A press
// that carries no time (0) is never part of one.
bool isDoubleTap(const QUuid &lastTapNode, quint64 lastPressMs, const QUuid &node, quint64 pressMs, bool presenting);

// The view point a zoom command keeps still: the centre of the view.
Point viewCentre(QSizeF viewSize);

// Linear blend of two transforms (zoom and offset), for the animated fit; f in [0, 1].
Transform blend(const Transform &from, const Transform &to, double f);

} // namespace CanvasGeometry
