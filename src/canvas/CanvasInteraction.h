#pragma once

#include "model/Geometry.h"
#include "model/Node.h"

#include <QPointF>
#include <QSizeF>
#include <QUuid>

#include <optional>

class MindMapViewModel;
class QObject;

// Which end of an edge a dragged handle moves: source is the edge's from end, target its to end.
enum class EdgeEndpoint { source, target };

// The interaction state the canvas's layers share while a gesture runs, owned by the canvas view.
// The layers are functions that read and write it; nothing here is part of the map or of undo.
// Points named "canvas" are in canvas points, the rest in view points.
struct CanvasInteraction
{
    MindMapViewModel *viewModel = nullptr; // the editor state
    QUuid draggedNodeID; // topic being dragged
    Point nodeDragTranslation; // translation of that drag (canvas)
    double initialZoom = 1.0; // zoom at the start of a pinch
    bool hasAppearedOnce = false;
    std::optional<QPointF> selectionBoxStart; // rubber band corners
    std::optional<QPointF> selectionBoxCurrent;
    bool isPanning = false;
    QSizeF panStartOffset;
    bool isOptionHeld = false; // Alt is down
    QObject *flagsMonitor = nullptr; // watches the modifier keys while installed
    QSizeF canvasSize;
    QUuid handleDragSourceID; // topic whose connection handle is dragged
    std::optional<QPointF> handleDragEndPoint; // its end (canvas)
    QUuid lastTapNodeID; // double-tap memory
    quint64 lastTapTime = 0; // its press event's time (ms)
    QUuid editingNodeID; // topic whose title editor is open
    QString editingTitle; // the text typed so far in that editor
    QUuid reparentTargetID; // new parent offered by a Ctrl-drag
    QUuid selectedRelationshipID;
    QUuid handleDragTargetID; // topic the handle drag would connect to
    QUuid draggingEdgeID; // edge whose end handle is dragged
    std::optional<EdgeEndpoint> draggingEdgeEndpoint;
    std::optional<QPointF> edgeDragPosition; // (canvas)

    bool isDraggingTopic() const { return !draggedNodeID.isNull(); }

    // The topic as its box is measured and drawn: while its title is edited, with the text typed so
    // far, so the box grows with the field. Any other topic is returned as it is.
    const Node &measured(const Node &node, Node &scratch) const
    {
        if (editingNodeID.isNull() || node.id != editingNodeID)
            return node;
        scratch = node;
        scratch.title = editingTitle;
        return scratch;
    }
};
