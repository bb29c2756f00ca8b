/*
 * Draws one frame of the canvas, or one strip of it, in layers from the bottom: regions through an
 * optional callback, tree edges, relationships, the connection preview, topics, then the handles
 * of selected edges. It reads the map through the scene index and its spatial queries, the editor
 * state through the view model, and the gesture in progress through the shared interaction state;
 * a dragged selection is drawn displaced by the drag's translation while the index still holds it
 * at rest. The CanvasDetail chosen for the whole view switches edges between tapered shapes and
 * batched thin lines, and topics between full views and plain coloured boxes. Outlines, layouts
 * and shadows come from caches passed in, which outlive the painter.
 */
#include "canvas/CanvasPainter.h"

#include "canvas/BandedLines.h"
#include "canvas/CanvasGeometry.h"
#include "canvas/NodeOpacity.h"
#include "canvas/PolygonClip.h"

#include "draw/EdgeViewWithDragOffset.h"
#include "draw/HandlePainter.h"
#include "draw/InterfaceColors.h"
#include "draw/NodeView.h"
#include "draw/RelationshipLine.h"
#include "draw/TaperedConnectorView.h"
#include "editor/MindMapViewModel.h"
#include "model/Color.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace {

QRectF grown(const QRectF &r, double m)
{
    return r.adjusted(-m, -m, m, m);
}

// An edge's outline cut to the area around what is painted: a curve spanning far more than the
// view costs what shows of it.
ConnectorOutline clippedOutline(const TaperedConnector &connector, const QRectF &area)
{
    // The 16-point margin keeps the clip's cut edges out of sight around the area painted.
    const QRectF box = grown(area, 16);
    ConnectorOutline out;
    const QPolygonF body = PolygonClip::toRect(connector.bodyOutline(), box);
    // Winding fill so that overlapping parts of the clipped polygon do not cancel into holes.
    out.body.setFillRule(Qt::WindingFill);
    out.body.addPolygon(body);
    // filled is copied from the body before the head is added to both, so body holds the body
    // alone and filled holds body and head.
    out.filled = out.body;
    const QPolygonF head = PolygonClip::toRect(connector.arrowHeadTriangle(), box);
    if (!head.isEmpty()) {
        out.arrowHead.addPolygon(head);
        out.filled.addPolygon(head);
    }
    return out;
}

QColor blendOver(const QColor &color, double opacity, const QColor &background)
{
    // Composites the colour, at its own alpha times opacity, over the opaque background and
    // returns an opaque colour; red at alpha 1 and opacity 0.5 over white gives (1, 0.5, 0.5).
    const double a = color.alphaF() * opacity;
    const auto mix = [a](double c, double b) { return c * a + b * (1 - a); };
    return QColor::fromRgbF(float(mix(color.redF(), background.redF())),
        float(mix(color.greenF(), background.greenF())), float(mix(color.blueF(), background.blueF())));
}

// The part of the segment from a to b inside r (Liang-Barsky), or nothing.
std::optional<QLineF> segmentInside(QPointF a, QPointF b, const QRectF &r)
{
    // t0 and t1 bound the part of the segment, as fractions from a to b, that lies on the inner
    // side of every edge of r tested so far.
    double t0 = 0, t1 = 1;
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y() };
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to this edge is either wholly outside it (q < 0) or leaves the bounds
        // unchanged.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        // p < 0 means the segment enters across this edge as t grows, which raises t0; p > 0 means
        // it leaves, which lowers t1; once t0 passes t1 no part is inside.
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    // From (−10, 0) to (10, 0) against the rect x 0..10, y −5..5: the left edge gives t0 = 0.5,
    // the right edge t1 = 1, so the result runs from (0, 0) to (10, 0).
    return QLineF(a + t0 * (b - a), a + t1 * (b - a));
}

// The curve as a few straight pieces, enough for a thin line or a visibility test.
constexpr int coarseSegments = 8;
std::array<QPointF, coarseSegments + 1> coarseCurve(const std::array<QPointF, 4> &curve)
{
    std::array<QPointF, coarseSegments + 1> points;
    // Nine points at t = 0, 1/8, … 1, joined into eight straight pieces.
    for (int i = 0; i <= coarseSegments; ++i)
        points[i] = CanvasGeometry::cubicPoint(curve, double(i) / coarseSegments);
    return points;
}

// Whether a curve passes through r; its body reaches at most margin beyond the curve.
bool curveTouches(const std::array<QPointF, coarseSegments + 1> &points, const QRectF &r, double margin)
{
    const QRectF grownRect = grown(r, margin);
    // Any piece with some part inside the grown rectangle counts as touching.
    for (int i = 0; i < coarseSegments; ++i)
        if (segmentInside(points[i], points[i + 1], grownRect))
            return true;
    return false;
}

bool muchLarger(const QRectF &item, const QRectF &area)
{
    // More than three times the area's width or height, as a 4000-point-wide edge against a
    // 1000-point-wide area.
    return item.width() > 3 * area.width() || item.height() > 3 * area.height();
}

} // namespace

CanvasPainter::CanvasPainter(const CanvasSceneIndex &index, const MindMapViewModel &viewModel,
    const CanvasInteraction &interaction, CanvasPaintCaches &caches)
    : m_index(index)
    , m_viewModel(viewModel)
    , m_state(interaction)
    , m_caches(caches)
    , m_selectedNodes(viewModel.selectedNodeIDs().toSet())
    , m_marksSelection(!viewModel.isPresentationMode())
{
}

std::optional<double> CanvasPainter::depthFraction(const MindMapViewModel &vm, const Node &node)
{
    // Without hierarchical node sizing there is no fraction; a tree of depth 0 gives 0 for every
    // topic, avoiding a division by zero; otherwise a topic at depth 2 of 4 gives 0.5, and a topic
    // missing from the depth table counts as depth 0.
    if (!vm.mindMap().hierarchical.nodeSizing)
        return std::nullopt;
    const TreeInfo &info = vm.treeInfo();
    if (info.maxDepth < 1)
        return 0.0;
    return double(info.depth.value(node.id, 0)) / info.maxDepth;
}

NodeDisplayState CanvasPainter::displayState(const Node &node) const
{
    NodeDisplayState s;
    s.isSelected = m_marksSelection && m_selectedNodes.contains(node.id);
    s.isEditing = m_state.editingNodeID == node.id;
    const auto children = m_viewModel.treeInfo().children.constFind(node.id);
    s.hasChildren = children != m_viewModel.treeInfo().children.cend() && !children->isEmpty();
    s.isCollapsed = m_viewModel.collapsedNodeIDs().contains(node.id);
    s.depthFraction = depthFraction(m_viewModel, node);
    s.hierarchicalConfig = m_index.map().hierarchical;
    s.cornerRadius = m_look.cornerRadius;
    // The connection target's blue takes precedence over the reparent target's green when one
    // topic is both.
    if (!m_state.handleDragTargetID.isNull() && m_state.handleDragTargetID == node.id)
        s.dropTargetColor = InterfaceColors::blue();
    else if (!m_state.reparentTargetID.isNull() && m_state.reparentTargetID == node.id)
        s.dropTargetColor = InterfaceColors::green();
    if (!m_state.handleDragSourceID.isNull() && m_state.handleDragSourceID == node.id && m_state.handleDragEndPoint) {
        s.isDraggingHandle = true;
        // The handle is drawn at the drag's end, given as an offset from the topic's centre.
        s.handleDragOffset = Point(*m_state.handleDragEndPoint) - node.position;
    }
    return s;
}

QPointF CanvasPainter::edgeBendPoint(const Edge &edge, Point from, Point to)
{
    return CanvasGeometry::cubicPoint(CanvasGeometry::edgeCurve(from, to, edge.controlPointOffset), 0.5);
}

bool CanvasPainter::isShown(const Node *node) const
{
    return node && !m_viewModel.isHiddenByCollapse(node->id);
}

Point CanvasPainter::displayedPosition(const Node &node) const
{
    // Only selected topics move during a topic drag, by the drag's translation.
    if (m_state.isDraggingTopic() && m_selectedNodes.contains(node.id))
        return node.position + m_state.nodeDragTranslation;
    return node.position;
}

QList<qsizetype> CanvasPainter::visibleTopicRows(const QRectF &rect) const
{
    // The grown rectangle also catches topics whose marks reach past their indexed frame.
    QList<qsizetype> rows = m_index.topics().query(grown(rect, CanvasSceneIndex::topicMarkMargin));
    if (m_state.isDraggingTopic() && !m_selectedNodes.isEmpty()) {
        // The dragged selection is drawn displaced; the index knows where it rests.
        const QRectF moved = grown(rect, CanvasSceneIndex::topicMarkMargin)
                                 .translated(-m_state.nodeDragTranslation.x, -m_state.nodeDragTranslation.y);
        for (const QUuid &id : m_selectedNodes) {
            const qsizetype row = m_index.rowOfNode(id);
            if (row >= 0 && m_index.topicFrame(row).intersects(moved))
                rows.append(row);
        }
        // Sorting and dropping duplicates keeps each row once and in ascending order, the order
        // topics are drawn in.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return rows;
}

QList<qsizetype> CanvasPainter::visibleEdgeRows(const QRectF &rect) const
{
    QList<qsizetype> rows = m_index.edges().query(rect);
    if (m_state.isDraggingTopic() && !m_selectedNodes.isEmpty()) {
        // Every edge of a selected topic is added without a spatial test, since a moved end may
        // bring it into view while the index still places it elsewhere.
        for (const QUuid &id : m_selectedNodes)
            rows.append(m_index.edgesOfNode(id));
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    }
    return rows;
}

void CanvasPainter::paint(QPainter &painter, const QRectF &rect, const CanvasDetail &detail)
{
    if (m_regionLayer)
        m_regionLayer(painter, rect);
    // Edges are batched as thin lines when the detail disallows tapered ones.
    paintEdges(painter, visibleEdgeRows(rect), rect, !detail.taperedEdges);
    paintRelationships(painter, rect);
    paintConnectionPreview(painter);
    const QList<qsizetype> topics = visibleTopicRows(rect);
    if (detail.fullTopics)
        paintTopics(painter, topics, detail);
    else
        paintTopicBoxes(painter, topics);
    // The end handles rest on the topics' centres: under the topics nobody could see or grab them.
    paintEdgeHandles(painter);
}

void CanvasPainter::paintEdges(QPainter &painter, const QList<qsizetype> &rows, const QRectF &rect, bool thinLines)
{
    const MindMap &map = m_index.map();
    const OrderedIdSet &selectedEdges = m_viewModel.selectedEdgeIDs();
    const QColor background = Color::fromHex(map.canvas.background);
    // Qt fills translucent shapes of many scan lines through its thread pool and waits for it,
    // which costs many times the fill. Over the plain background (no regions beneath) an edge is
    // filled opaque in the colour it would show.
    const bool opaqueEdges = map.regions.isEmpty();
    ConnectorOutline clipped;
    QHash<QRgb, QList<QLineF>> thin; // thin lines: one batch per colour
    const bool dragging = m_state.isDraggingTopic();
    QHash<QString, QRgb> colors; // each colour text parsed once per frame
    for (qsizetype row : rows) {
        const Edge &e = map.edges.at(row);
        const Node *from = m_index.node(e.from);
        const Node *to = m_index.node(e.to);
        if (!from || !to)
            continue;
        // Where the ends are drawn: moved with a dragged selection.
        Point a = from->position, b = to->position;
        if (dragging && m_selectedNodes.contains(from->id))
            a = a + m_state.nodeDragTranslation;
        if (dragging && m_selectedNodes.contains(to->id))
            b = b + m_state.nodeDragTranslation;
        // A much larger edge is culled by its actual curve; others are drawn as the index returned
        // them.
        const bool large = muchLarger(m_index.edges().bounds(row), rect);
        std::array<QPointF, coarseSegments + 1> points;
        if (large || thinLines) {
            // The coarse curve uses the displaced ends, so thin lines and culling follow a drag.
            points = coarseCurve(CanvasGeometry::edgeCurve(a, b, e.controlPointOffset));
            // The curve bulges at most a little beyond its pieces; the body adds its width.
            if (large && !curveTouches(points, rect, 40))
                continue;
        }
        if (!isShown(from) || !isShown(to))
            continue;
        const bool selected = m_marksSelection && selectedEdges.contains(e.id);
        // A selected edge keeps its tapered drawing even among thin lines, so its selection stays
        // visible.
        if (thinLines && !selected) {
            auto color = colors.constFind(e.style.color);
            if (color == colors.cend())
                color = colors.insert(e.style.color, Color::fromHex(e.style.color).rgb());
            QList<QLineF> &lines = thin[*color];
            // Pieces are clipped to the area grown by 2, so lines keep their width at its border.
            const QRectF visible = grown(rect, 2);
            for (int i = 0; i < coarseSegments; ++i)
                if (const std::optional<QLineF> part = segmentInside(points[i], points[i + 1], visible))
                    lines.append(*part);
            continue;
        }
        const EdgeViewWithDragOffset view = EdgeViewWithDragOffset::make(e, *from, *to, m_selectedNodes,
            dragging ? m_state.nodeDragTranslation : Point(), selected, m_viewModel.hierarchicalTaper(e),
            m_look.edgeWidthScale);
        // While a drag preview shows, the view paints itself and the cached and clipped outlines
        // are bypassed.
        if (view.showsDragPreview()) {
            view.paint(painter);
            continue;
        }
        const TaperedConnector c = view.connector();
        // For a large edge outline refers to clipped, which the next line fills, so the reference
        // sees the freshly clipped outline; other edges reuse the outline cached by edge id.
        const ConnectorOutline &outline = large ? clipped : m_caches.connectors.outline(e.id, c);
        if (large)
            clipped = clippedOutline(c, rect);
        EdgeStyle style = c.style;
        double opacity = view.opacity();
        // Over the plain background the opacity is folded into the colour and the fill drawn
        // opaque.
        if (opaqueEdges) {
            style.color = Color::toHex(blendOver(Color::fromHex(style.color), opacity, background));
            opacity = 1;
        }
        TaperedConnectorView::paint(painter, outline, style, opacity);
    }
    if (thin.isEmpty())
        return;
    QList<BandedLines::Batch> batches;
    for (auto it = thin.cbegin(); it != thin.cend(); ++it) {
        const QColor color = QColor::fromRgb(it.key());
        // Thin lines draw at 80% opacity: blended into an opaque colour over the plain background,
        // or kept translucent over regions.
        batches.append({ opaqueEdges ? blendOver(color, 0.8, background) : InterfaceColors::withAlpha(color, 0.8),
            it.value() });
    }
    // Thousands of lines across the view are most of such a frame: they are drawn in bands on
    // several cores.
    BandedLines::draw(painter, batches, painter.worldTransform().mapRect(rect).toAlignedRect());
}

void CanvasPainter::paintEdgeHandles(QPainter &painter)
{
    if (!m_marksSelection)
        return;
    for (const QUuid &id : m_viewModel.selectedEdgeIDs()) {
        const Edge *e = m_index.edge(id);
        const Node *from = e ? m_index.node(e->from) : nullptr;
        const Node *to = e ? m_index.node(e->to) : nullptr;
        if (!isShown(from) || !isShown(to)) // a collapse hides the edge and its handles
            continue;
        // Counts as dragged only when the edge, its end and the drag position are all set.
        const bool dragged = m_state.draggingEdgeID == id && m_state.draggingEdgeEndpoint && m_state.edgeDragPosition;
        const auto endAt = [&](EdgeEndpoint end, const Node &n) {
            if (dragged && *m_state.draggingEdgeEndpoint == end)
                return *m_state.edgeDragPosition;
            return n.position.toQPointF();
        };
        HandlePainter::paintEdgeEndpointHandle(painter, endAt(EdgeEndpoint::source, *from));
        HandlePainter::paintEdgeEndpointHandle(painter, endAt(EdgeEndpoint::target, *to));
        QPointF bend = edgeBendPoint(*e, from->position, to->position);
        // Only a bend drag on this tree edge moves its handle, by the drag's translation.
        const bool bending = m_bendDrag && !m_bendDrag->isRelationship && m_bendDrag->itemId == id;
        if (bending)
            bend += m_bendDrag->translation.toQPointF();
        HandlePainter::paintEdgeBendHandle(painter, bend, bending);
    }
}

void CanvasPainter::paintRelationships(QPainter &painter, const QRectF &rect)
{
    for (const Relationship &r : m_index.map().relationships) {
        const Node *from = m_index.node(r.from);
        const Node *to = m_index.node(r.to);
        if (!isShown(from) || !isShown(to))
            continue;
        const RelationshipLine line { from->position, to->position, r.color, r.controlPointOffset,
            m_look.edgeWidthScale };
        // Culls a relationship when the box of its path's control points, grown by 8, misses the
        // area.
        if (!grown(line.curvePath().controlPointRect(), 8).intersects(rect))
            continue;
        line.paint(painter);
        // Controls are drawn only on the selected relationship, and not in presentation mode.
        if (!m_marksSelection || m_state.selectedRelationshipID.isNull() || m_state.selectedRelationshipID != r.id)
            continue;
        const QPointF mid = line.midPoint().toQPointF();
        HandlePainter::paintDeleteButton(painter, mid - QPointF(0, 15));
        const bool bending = m_bendDrag && m_bendDrag->isRelationship && m_bendDrag->itemId == r.id;
        HandlePainter::paintEdgeBendHandle(painter, bending ? mid + m_bendDrag->translation.toQPointF() : mid, bending);
    }
}

void CanvasPainter::paintConnectionPreview(QPainter &painter)
{
    // A preview exists only while a connection handle is dragged and its end is known.
    if (m_state.handleDragSourceID.isNull() || !m_state.handleDragEndPoint)
        return;
    const Node *source = m_index.node(m_state.handleDragSourceID);
    if (!source)
        return;
    QPointF end = *m_state.handleDragEndPoint;
    // Once a target topic is offered, the preview snaps to its centre instead of the pointer.
    if (const Node *target = m_state.handleDragTargetID.isNull() ? nullptr : m_index.node(m_state.handleDragTargetID))
        end = target->position.toQPointF();
    HandlePainter::paintHandleDragPreview(painter, source->position.toQPointF(), end);
}

void CanvasPainter::paintTopics(QPainter &painter, const QList<qsizetype> &rows, const CanvasDetail &detail)
{
    const NodeOpacity opacity(m_viewModel);
    const SharedList<Node> &nodes = m_index.map().nodes;
    for (qsizetype row : rows) {
        const Node &stored = nodes.at(row);
        if (!isShown(&stored))
            continue;
        NodeDisplayState state = displayState(stored);
        const Point at = displayedPosition(stored);
        Node edited;
        const Node *node = &m_state.measured(stored, edited);
        Node moved;
        // The stored topic is copied only when the drag moves it.
        if (!(at == stored.position)) {
            moved = *node;
            moved.position = at;
            node = &moved;
        }
        const double alpha = opacity.of(stored);
        // Fully transparent topics are skipped; the painter's opacity is reset to 1 after the
        // loop.
        if (alpha <= 0)
            continue;
        painter.setOpacity(alpha);
        const NodeMetrics metrics = state.metrics(*node);
        // Titles too small to read are drawn as bars: a 12-point title at zoom 0.25 is 3 pixels,
        // below the 4 needed.
        state.titleAsBar = !detail.legible(metrics.titleSize);
        const NodeLayout &layout = m_caches.layouts.layout(*node, metrics, state.isEditing);
        NodeView(*node, state, layout).paint(painter, &m_caches.shadows);
    }
    painter.setOpacity(1);
}

void CanvasPainter::paintTopicBoxes(QPainter &painter, const QList<qsizetype> &rows)
{
    const NodeOpacity opacity(m_viewModel);
    const SharedList<Node> &nodes = m_index.map().nodes;
    QHash<QRgb, QList<QRectF>> boxes; // one batch per colour (with its opacity)
    QList<QRectF> selected;
    QList<std::pair<QRectF, QColor>> targets;
    for (qsizetype row : rows) {
        const Node &n = nodes.at(row);
        if (!isShown(&n))
            continue;
        const Point at = displayedPosition(n);
        // Uses the indexed frame shifted by the drag displacement, with no layout, which keeps
        // this path cheap.
        const QRectF frame = m_index.topicFrame(row).translated(at.x - n.position.x, at.y - n.position.y);
        QColor fill = Color::fromHex(n.style.fill);
        // The topic's opacity is folded into the fill's alpha, so boxes batch by colour and alpha
        // together.
        fill.setAlphaF(float(fill.alphaF() * opacity.of(n)));
        boxes[fill.rgba()].append(frame);
        if (m_marksSelection && m_selectedNodes.contains(n.id))
            selected.append(frame);
        // The connection target's blue takes precedence over the reparent target's green.
        if (n.id == m_state.handleDragTargetID)
            targets.append({ frame, InterfaceColors::blue() });
        else if (n.id == m_state.reparentTargetID)
            targets.append({ frame, InterfaceColors::green() });
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    // Without antialiasing the axis-aligned rectangles fill as whole pixels, and fills of one
    // colour go out in one call.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (auto it = boxes.cbegin(); it != boxes.cend(); ++it) {
        painter.setBrush(QColor::fromRgba(it.key()));
        painter.drawRects(it.value().constData(), int(it.value().size()));
    }
    painter.setBrush(Qt::NoBrush);
    if (!selected.isEmpty()) {
        // Selection outlines and drop-target frames are drawn after all fills, so no box covers
        // them.
        painter.setPen(QPen(InterfaceColors::blue(), 2.5));
        painter.drawRects(selected.constData(), int(selected.size()));
    }
    for (const auto &[frame, color] : targets) {
        painter.setPen(QPen(color, 3));
        painter.drawRect(frame);
    }
    // Restores the pen, brush and antialiasing for the layers drawn next.
    painter.restore();
}
