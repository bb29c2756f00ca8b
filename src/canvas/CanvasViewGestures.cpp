/*
 * Turns the canvas's mouse and native pinch events into edits on the mind map's view model. A
 * press is recorded once as a Press (button, start point, time and, for the left button, what it
 * hit). Later moves either stay under a threshold that depends on the hit's kind, or start a drag
 * that is routed by kind to a drag-changed handler. The release then ends that drag or, if it
 * never started, becomes a tap. Drag handlers keep preview state in m_state or m_bendDrag and
 * repaint, while the matching drag-ended handlers clear that state and commit to the view model.
 * Translations handed to topic, handle, edge and bend handlers are in canvas units, which are view
 * distances divided by the zoom.
 */
#include "canvas/CanvasView.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/DropTargets.h"

#include "editor/MindMapViewModel.h"
#include "model/ViewPreferences.h"

#include <QMouseEvent>
#include <QNativeGestureEvent>

#include <algorithm>

// ---- pointer events

void CanvasView::mousePressEvent(QMouseEvent *event)
{
    // Only left and middle presses are kept; pressAt drops any other button, and any press while a
    // gesture is already held.
    pressAt(event->position(), event->button(), event->timestamp());
}

void CanvasView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click, as any press: the taps are paired by their own times,
    // whatever interval the desktop gives Qt's double click.
    pressAt(event->position(), event->button(), event->timestamp());
}

void CanvasView::mouseMoveEvent(QMouseEvent *event)
{
    // Hover is refreshed on every move, pressed or not, so the cursor location that pinch zooming
    // centres on stays current.
    hoverAt(event->position());
    dragTo(event->position(), event->modifiers());
}

void CanvasView::mouseReleaseEvent(QMouseEvent *event)
{
    // A release of a different button from the one that began the gesture is ignored, so the
    // gesture goes on until its own button comes up.
    if (m_press && event->button() == m_press->button)
        releaseAt(event->position(), event->modifiers());
}

void CanvasView::enterEvent(QEnterEvent *event)
{
    hoverAt(event->position());
}

void CanvasView::leaveEvent(QEvent *)
{
    // Only the hovered flag is cleared; cursorLocation keeps the last position seen.
    m_viewModel->isCanvasHovered = false;
    setCursor(Qt::ArrowCursor);
}

bool CanvasView::event(QEvent *event)
{
    // A hosted overlay whose size hint changed asks its parent to lay it out again.
    if (event->type() == QEvent::LayoutRequest)
        layoutOverlays();
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        switch (gesture->gestureType()) {
        case Qt::BeginNativeGesture:
            // Both scales restart at 1 so each pinch is measured from its own start.
            m_pinchScale = m_pinchReported = 1.0;
            return true;
        case Qt::ZoomNativeGesture:
            // Each event's value is applied as a step on top of the previous ones, so steps
            // compound: two steps of 0.1 give 1.1 × 1.1 = 1.21.
            m_pinchScale *= 1.0 + gesture->value();
            // magnifyChanged runs only once the scale has moved at least pinchReportStep from the
            // last reported value, which thins out zoom updates.
            if (std::abs(m_pinchScale - m_pinchReported) >= pinchReportStep) {
                m_pinchReported = m_pinchScale;
                magnifyChanged(m_pinchScale);
            }
            return true;
        case Qt::EndNativeGesture:
            // The zoom reached becomes the base for the next pinch before the scales reset.
            magnifyEnded();
            m_pinchScale = m_pinchReported = 1.0;
            return true;
        default:
            break;
        }
    }
    // Every other event, and a LayoutRequest after the overlays are laid out, goes on to QWidget.
    return QWidget::event(event);
}

void CanvasView::hoverAt(QPointF pos)
{
    m_viewModel->cursorLocation = pos;
    m_viewModel->isCanvasHovered = true;
    updateCursor();
}

void CanvasView::focusCanvas()
{
    setFocus(Qt::MouseFocusReason);
}

Point CanvasView::canvasTranslation(QPointF from, QPointF to) const
{
    const double z = m_viewModel->canvasZoom();
    // At zoom 2, a 40-pixel move of the pointer is 20 canvas units.
    return Point((to.x() - from.x()) / z, (to.y() - from.y()) / z);
}

// ---- what a press becomes

void CanvasView::pressAt(QPointF pos, Qt::MouseButton button, quint64 time)
{
    if (m_press)
        return; // one gesture at a time
    Press press;
    press.button = button;
    press.start = pos;
    press.time = time;
    if (button == Qt::MiddleButton)
        press.middlePan = true; // window managers often keep Alt-drag for themselves
    else if (button == Qt::LeftButton)
        press.hit = hitTest(pos);
    else
        return;
    // Reached only for left and middle presses, so other buttons leave no press behind and their
    // release finds nothing to end.
    m_press = press;
}

void CanvasView::dragTo(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    if (!m_press)
        return;
    using Kind = CanvasHit::Kind;
    if (!m_press->started) {
        // Background and region thresholds are in view pixels, whereas topic, handle, endpoint and
        // bend thresholds are in canvas units, which take a longer pointer move when zoomed in.
        const Kind kind = m_press->hit.kind;
        bool started = false;
        switch (kind) {
        case Kind::background:
            started = CanvasGeometry::dragStarted(pos - m_press->start, CanvasGeometry::backgroundDragThreshold);
            break;
        case Kind::topic:
        case Kind::connectionHandle:
        case Kind::edgeEndpoint:
            started = CanvasGeometry::dragStarted(
                canvasTranslation(m_press->start, pos).toQPointF(), CanvasGeometry::topicDragThreshold);
            break;
        case Kind::edgeBend:
        case Kind::relationshipBend:
            // Bends start after 2 canvas units.
            started = CanvasGeometry::dragStarted(canvasTranslation(m_press->start, pos).toQPointF(), 2);
            break;
        case Kind::region:
        case Kind::regionLabel:
            started = CanvasGeometry::dragStarted(pos - m_press->start, RegionLayer::moveThreshold);
            break;
        case Kind::regionResize:
            started = CanvasGeometry::dragStarted(pos - m_press->start, RegionLayer::resizeThreshold);
            break;
        default:
            break; // buttons and lines take taps only
        }
        // Below the threshold a move does nothing, and the release still counts as a tap.
        if (!started)
            return;
        // Once started, the drag stays started for every later move, even if the pointer comes
        // back near the start.
        m_press->started = true;
    }
    dragChanged(pos, modifiers);
}

void CanvasView::releaseAt(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    // m_press is present here, since mouseReleaseEvent calls this only while one is held.
    if (m_press->started)
        dragEnded(pos, modifiers);
    else if (!m_press->middlePan)
        tapOn(m_press->hit, modifiers, m_press->time);
    // Cleared last, because dragEnded reads *m_press.
    m_press.reset();
}

void CanvasView::tapOn(const CanvasHit &hit, Qt::KeyboardModifiers modifiers, quint64 pressTime)
{
    using Kind = CanvasHit::Kind;
    switch (hit.kind) {
    case Kind::background:
        backgroundTap();
        break;
    case Kind::topic:
        topicTap(hit.id, modifiers, pressTime);
        break;
    case Kind::connectionHandle:
        // A connection handle that is tapped rather than dragged adds a child to its topic.
        m_viewModel->addChild(hit.id);
        break;
    case Kind::collapseButton:
        m_viewModel->toggleCollapse(hit.id);
        break;
    case Kind::relationshipDelete:
        deleteRelationship(hit.id);
        break;
    case Kind::relationship:
        selectRelationship(hit.id);
        break;
    case Kind::edge:
        // Shift adds the edge to the selection instead of replacing it.
        m_viewModel->selectEdge(hit.id, modifiers.testFlag(Qt::ShiftModifier));
        break;
    case Kind::region:
        selectRegion(hit.id);
        break;
    case Kind::regionLabel:
        regionLabelTap(hit.id, pressTime);
        break;
    // Drag-only targets: a tap on them does nothing.
    case Kind::edgeBend:
    case Kind::edgeEndpoint:
    case Kind::relationshipBend:
    case Kind::regionResize:
        break;
    }
}

void CanvasView::dragChanged(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    using Kind = CanvasHit::Kind;
    const Press &press = *m_press;
    // The offset is recomputed from the press point on each move, not accumulated from the
    // previous move.
    const Point t = canvasTranslation(press.start, pos);
    switch (press.hit.kind) {
    case Kind::background:
        // A middle press, or Alt held, turns a background drag into a pan; otherwise it draws a
        // selection box.
        backgroundDragChanged(press.start, pos, press.middlePan || modifiers.testFlag(Qt::AltModifier));
        break;
    case Kind::topic:
        topicDragChanged(press.hit.id, t, modifiers);
        break;
    case Kind::connectionHandle:
        handleDragChanged(press.hit.id, t);
        break;
    case Kind::edgeEndpoint:
        edgeEndDragChanged(press.hit, t);
        break;
    case Kind::edgeBend:
    case Kind::relationshipBend:
        // A bend only previews while dragging; nothing is written to the view model until the
        // release.
        m_bendDrag = BendDrag { press.hit.id, press.hit.kind == Kind::relationshipBend, t };
        update();
        break;
    case Kind::region:
    case Kind::regionLabel:
    case Kind::regionResize:
        // Regions get the offset in view pixels, not canvas units.
        regionDragChanged(press.hit, pos - press.start);
        break;
    default:
        break;
    }
}

void CanvasView::dragEnded(QPointF pos, Qt::KeyboardModifiers modifiers)
{
    using Kind = CanvasHit::Kind;
    const Press press = *m_press;
    const Point t = canvasTranslation(press.start, pos);
    switch (press.hit.kind) {
    case Kind::background:
        // The background end needs only the release point, since the pan and the box state live in
        // m_state.
        backgroundDragEnded(pos);
        break;
    case Kind::topic:
        topicDragEnded(press.hit.id, t);
        break;
    case Kind::connectionHandle:
        handleDragEnded(press.hit.id, t, modifiers);
        break;
    case Kind::edgeEndpoint:
        edgeEndDragEnded(press.hit, t);
        break;
    case Kind::edgeBend:
    case Kind::relationshipBend:
        bendDragEnded(press.hit, t);
        break;
    case Kind::region:
    case Kind::regionLabel:
    case Kind::regionResize:
        regionDragEnded(press.hit, pos - press.start);
        break;
    default:
        break;
    }
}

// ---- background: pan, rubber band, tap, pinch

void CanvasView::backgroundDragChanged(QPointF start, QPointF current, bool pan)
{
    // A background drag does nothing while a topic drag is in progress.
    if (m_state.isDraggingTopic())
        return;
    if (pan) {
        // The offset at the first pan move is kept, and each move sets offset = that offset +
        // total pointer travel: a start offset of (100, 50) moved by (30, -10) gives (130, 40).
        if (!m_state.isPanning) {
            m_state.isPanning = true;
            m_state.panStartOffset = m_viewModel->canvasOffset();
            updateCursor();
        }
        const QPointF d = current - start;
        m_viewModel->setCanvasOffset(m_state.panStartOffset + QSizeF(d.x(), d.y()));
        return;
    }
    // The box is anchored at selectionBoxStart when one is set, otherwise at the press point.
    setSelectionBox(m_state.selectionBoxStart.value_or(start), current);
}

void CanvasView::backgroundDragEnded(QPointF end)
{
    if (m_state.isPanning) {
        m_state.isPanning = false;
        updateCursor();
    } else if (!m_state.isDraggingTopic() && m_state.selectionBoxStart) {
        selectInRect(CanvasGeometry::rectBetween(*m_state.selectionBoxStart, end));
    }
    // The box is cleared in every case: after a pan, after a selection, or when neither happened.
    setSelectionBox(std::nullopt, std::nullopt);
}

void CanvasView::selectInRect(const QRectF &viewRect)
{
    const MindMapViewModel &vm = *m_viewModel;
    const auto positionOf = [&vm](const QUuid &id) -> std::optional<Point> {
        const qsizetype i = vm.indexOfNode(id);
        // Ids that are no longer in the map give no position.
        return i < 0 ? std::nullopt : std::optional(vm.mindMap().nodes.at(i).position);
    };
    // Only what the indexes hold near the rectangle can be in it: a topic's centre lies in its
    // frame, and an edge's curve within its bounds.
    QList<qsizetype> nodeRows, edgeRows;
    // The spatial index is used only when it is built and shares storage with the view model's
    // current node and edge lists; otherwise no candidate lists are passed.
    const bool indexed = m_index.isBuilt() && m_index.map().nodes.sharesStorageWith(vm.mindMap().nodes)
        && m_index.map().edges.sharesStorageWith(vm.mindMap().edges);
    if (indexed) {
        // The index works in canvas coordinates, so the view rectangle is normalized (a drag up or
        // to the left gives a negative size) and mapped through the view transform.
        const QRectF canvasRect = CanvasGeometry::toCanvas(viewRect.normalized(), transform());
        nodeRows = m_index.topics().query(canvasRect);
        edgeRows = m_index.edges().query(canvasRect);
    }
    CanvasGeometry::RectSelection s = CanvasGeometry::selectInRect(vm.mindMap(), positionOf, viewRect, transform(),
        indexed ? &nodeRows : nullptr, indexed ? &edgeRows : nullptr);
    // The box's result replaces the node and edge selection.
    m_viewModel->setSelectedNodeIDs(std::move(s.nodes));
    m_viewModel->setSelectedEdgeIDs(std::move(s.edges));
    // A box selection also drops a selected relationship; a repaint is needed only if one was
    // selected.
    if (!m_state.selectedRelationshipID.isNull()) {
        m_state.selectedRelationshipID = {};
        update();
    }
}

void CanvasView::backgroundTap()
{
    m_viewModel->clearSelection();
    if (!m_state.selectedRelationshipID.isNull()) {
        m_state.selectedRelationshipID = {};
        update();
    }
    // The tap also takes the keyboard focus to the canvas.
    focusCanvas();
}

void CanvasView::magnifyChanged(double scale)
{
    // The scale is relative to the pinch's start, so the zoom is the scale times initialZoom (1.5
    // × 0.8 = 1.2), centred on the last hovered point.
    m_viewModel->zoomAround(scale * m_state.initialZoom, Point(m_viewModel->cursorLocation));
}

void CanvasView::magnifyEnded()
{
    // The next pinch multiplies this zoom.
    m_state.initialZoom = m_viewModel->canvasZoom();
}

// ---- topics

void CanvasView::topicTap(const QUuid &id, Qt::KeyboardModifiers modifiers, quint64 pressTime)
{
    MindMapViewModel &vm = *m_viewModel;
    // In edge-creation mode the first tap picks and selects the source, and a later tap connects
    // that source to the tapped topic.
    if (vm.isEdgeCreationMode()) {
        if (vm.edgeCreationSourceID().isNull()) {
            vm.selectNode(id, false);
            vm.setEdgeCreationSourceID(id);
        } else {
            vm.connect(vm.edgeCreationSourceID(), id);
        }
        return;
    }
    // A second tap on the same topic that isDoubleTap accepts opens the title editor when the
    // preference allows it; clearing lastTapNodeID keeps a third tap from counting as another
    // double tap.
    if (ViewPreferences::editOnDoubleClick(vm.settings())
        && CanvasGeometry::isDoubleTap(
            m_state.lastTapNodeID, m_state.lastTapTime, id, pressTime, vm.isPresentationMode())) {
        m_state.lastTapNodeID = {};
        beginTitleEditing(id);
        return;
    }
    // Focus first, so an open title editor commits what was typed before it closes.
    focusCanvas();
    // Shift adds to the selection.
    vm.selectNode(id, modifiers.testFlag(Qt::ShiftModifier));
    if (!m_state.editingNodeID.isNull() || vm.isEditingInline())
        endTitleEditing();
    // Remembered so the next tap can be checked for a double tap.
    m_state.lastTapNodeID = id;
    m_state.lastTapTime = pressTime;
}

void CanvasView::topicDragChanged(const QUuid &id, Point t, Qt::KeyboardModifiers modifiers)
{
    // A topic missing from the index records no drag state, so topicDragEnded later finds nothing
    // to end.
    const Node *node = m_index.node(id);
    if (!node)
        return;
    // Dragging an unselected topic selects it first (Shift adds it), while dragging a selected one
    // keeps the whole selection.
    if (!m_viewModel->selectedNodeIDs().contains(id))
        m_viewModel->selectNode(id, modifiers.testFlag(Qt::ShiftModifier));
    m_state.draggedNodeID = id;
    m_state.nodeDragTranslation = t;
    // Reset on every move, so letting go of Ctrl before the release drops the reparent target.
    m_state.reparentTargetID = {};
    if (modifiers.testFlag(Qt::ControlModifier)) {
        // With Ctrl, the target is the nearest other topic within nearestRadius of where the
        // dragged topic's position would be.
        if (const auto target = findNearestNode((node->position + t).toQPointF(), id, DropTargets::nearestRadius))
            m_state.reparentTargetID = *target;
    }
    update();
}

void CanvasView::topicDragEnded(const QUuid &id, Point t)
{
    // Ends only a drag that topicDragChanged recorded for this same topic.
    if (m_state.draggedNodeID != id)
        return;
    // Read before the drag state is cleared.
    const QUuid target = m_state.reparentTargetID;
    m_state.draggedNodeID = {};
    m_state.nodeDragTranslation = {};
    m_state.reparentTargetID = {};
    // A reparent target wins over a move, and the move happens only when dragMoves judges t large
    // enough.
    if (!target.isNull())
        m_viewModel->reparent(id, target);
    else if (CanvasGeometry::dragMoves(t.toQPointF()))
        m_viewModel->moveNodes(m_viewModel->selectedNodeIDs().toList(), t); // one undo step per drag
    update();
}

// ---- handles

void CanvasView::handleDragChanged(const QUuid &id, Point t)
{
    const Node *node = m_index.node(id);
    if (!node)
        return;
    // The handle's end point is the topic's position moved by t in canvas units.
    const QPointF end = (node->position + t).toQPointF();
    m_state.handleDragSourceID = id;
    m_state.handleDragEndPoint = end;
    // The preview target is null when no other topic lies within nearestRadius.
    m_state.handleDragTargetID = findNearestNode(end, id, DropTargets::nearestRadius).value_or(QUuid());
    update();
}

void CanvasView::handleDragEnded(const QUuid &id, Point t, Qt::KeyboardModifiers modifiers)
{
    const Node *node = m_index.node(id);
    // The drop acts on the release point; the drag state is cleared even when the topic is gone.
    if (node)
        handleDropAction(id, (node->position + t).toQPointF(), modifiers);
    m_state.handleDragSourceID = {};
    m_state.handleDragEndPoint.reset();
    m_state.handleDragTargetID = {};
    update();
}

void CanvasView::edgeEndDragChanged(const CanvasHit &hit, Point t)
{
    const Edge *edge = m_index.edge(hit.id);
    // The dragged end's topic is the edge's from topic for the source end, and its to topic
    // otherwise.
    const Node *end = edge ? m_index.node(hit.endpoint == EdgeEndpoint::source ? edge->from : edge->to) : nullptr;
    if (!end)
        return;
    m_state.draggingEdgeID = hit.id;
    m_state.draggingEdgeEndpoint = hit.endpoint;
    // The preview follows that topic's position plus t.
    m_state.edgeDragPosition = (end->position + t).toQPointF();
    update();
}

void CanvasView::edgeEndDragEnded(const CanvasHit &hit, Point t)
{
    const Edge *found = m_index.edge(hit.id);
    // The edge is taken by value, so reconnectEdge gets the edge as it stood at the release.
    const std::optional<Edge> edge = found ? std::optional(*found) : std::nullopt;
    const Node *end = edge ? m_index.node(hit.endpoint == EdgeEndpoint::source ? edge->from : edge->to) : nullptr;
    const std::optional<QPointF> drop = end ? std::optional((end->position + t).toQPointF()) : std::nullopt;
    m_state.draggingEdgeID = {};
    m_state.draggingEdgeEndpoint.reset();
    m_state.edgeDragPosition.reset();
    // Reconnects only when both the edge and its end's topic were found.
    if (edge && drop)
        reconnectEdge(*edge, hit.endpoint, *drop);
    update();
}

void CanvasView::bendDragEnded(const CanvasHit &hit, Point t)
{
    // The preview is dropped first, whatever happens next.
    m_bendDrag.reset();
    const MindMap &map = m_index.map();
    if (hit.kind == CanvasHit::Kind::relationshipBend) {
        // Relationships are found by a linear search of the map.
        const qsizetype i = map.relationships.indexWhere([&](const Relationship &r) { return r.id == hit.id; });
        // The new offset is the stored offset (zero if none) plus t: (10, 0) + (5, -3) gives (15,
        // -3).
        if (i >= 0)
            m_viewModel->setRelationshipControlOffset(
                hit.id, map.relationships.at(i).controlPointOffset.value_or(Point()) + t);
    } else if (const Edge *e = m_index.edge(hit.id)) {
        // Edges add t to their stored offset the same way.
        m_viewModel->setEdgeControlOffset(hit.id, e->controlPointOffset.value_or(Point()) + t);
    }
    update();
}

void CanvasView::selectRelationship(const QUuid &id)
{
    // Selecting a relationship clears the node and edge selections; the relationship selection
    // itself lives in m_state, not the view model.
    m_viewModel->setSelectedEdgeIDs({});
    m_viewModel->setSelectedNodeIDs({});
    m_state.selectedRelationshipID = id;
    update();
}

void CanvasView::deleteRelationship(const QUuid &id)
{
    m_viewModel->deleteRelationship(id);
    // The selection is cleared with the deleted relationship.
    m_state.selectedRelationshipID = {};
    update();
}
