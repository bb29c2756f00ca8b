/*
 * Resolves a canvas point to the item under it by trying the layers in stacking order and taking
 * the first hit: handles of selected edges, topics, relationships, tree edges, then regions,
 * falling back to a background hit. Within each layer the candidates are walked from the last, so
 * items later in their list win where they overlap. Topics and edges come from the scene index's
 * spatial queries, relationships from a full scan and edge handles from the edge selection. Topics
 * hidden by a collapse, and relationships or edges with a hidden or missing end, are passed over.
 */
#include "canvas/CanvasHitTest.h"

#include "canvas/CanvasGeometry.h"
#include "canvas/CanvasPainter.h"
#include "canvas/CanvasSceneIndex.h"

#include "draw/NodeView.h"
#include "draw/RelationshipLine.h"
#include "editor/MindMapViewModel.h"

#include <QLineF>

namespace CanvasHitTest {

namespace {

bool within(QPointF p, QPointF centre, double radius)
{
    // Inclusive: a point exactly radius away counts.
    return QLineF(p, centre).length() <= radius;
}

std::optional<CanvasHit> topicAt(const CanvasSceneIndex &index, const MindMapViewModel &vm,
    const CanvasInteraction &state, NodeLayoutCache &layouts, QPointF p)
{
    const double m = CanvasSceneIndex::topicMarkMargin;
    // The query box is p grown by topicMarkMargin each way, so topics whose indexed frame reaches
    // within that margin are candidates.
    const QList<qsizetype> rows = index.topics().query(QRectF(p - QPointF(m, m), QSizeF(2 * m, 2 * m)));
    const QSet<QUuid> &selected = vm.selectedNodeIDs().toSet();
    // Walked from the last row, so a later row wins over an earlier one where boxes overlap.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const Node &n = index.map().nodes.at(*it);
        if (vm.isHiddenByCollapse(n.id))
            continue;
        // Rebuilds the display state the painter uses so the hit shapes follow the drawn ones; the
        // edited topic is measured with its typed title, so its grown box takes presses.
        NodeDisplayState s;
        s.isSelected = selected.contains(n.id);
        s.isEditing = state.editingNodeID == n.id;
        const auto children = vm.treeInfo().children.constFind(n.id);
        s.hasChildren = children != vm.treeInfo().children.cend() && !children->isEmpty();
        s.depthFraction = CanvasPainter::depthFraction(vm, n);
        s.hierarchicalConfig = index.map().hierarchical;
        Node scratch;
        const Node &shown = state.measured(n, scratch);
        const NodeView view(shown, s, layouts.layout(shown, s.metrics(shown), s.isEditing));
        // The handle and the collapse button are tested before the box, so a press on them is not
        // taken as a press on the topic.
        if (view.showsConnectionHandle() && view.connectionHandleRect().contains(p))
            return CanvasHit { CanvasHit::Kind::connectionHandle, n.id };
        if (view.showsCollapseButton() && view.collapseButtonRect().contains(p))
            return CanvasHit { CanvasHit::Kind::collapseButton, n.id };
        if (view.boxRect().contains(p))
            return CanvasHit { CanvasHit::Kind::topic, n.id };
    }
    return std::nullopt;
}

bool shown(const MindMapViewModel &vm, const Node *n)
{
    return n && !vm.isHiddenByCollapse(n->id);
}

std::optional<CanvasHit> relationshipAt(
    const CanvasSceneIndex &index, const MindMapViewModel &vm, const CanvasInteraction &state, QPointF p)
{
    const SharedList<Relationship> &rels = index.map().relationships;
    // Last relationship first, since the painter draws them in list order and later ones lie on
    // top.
    for (qsizetype i = rels.size() - 1; i >= 0; --i) {
        const Relationship &r = rels.at(i);
        const Node *from = index.node(r.from);
        const Node *to = index.node(r.to);
        if (!shown(vm, from) || !shown(vm, to))
            continue;
        const RelationshipLine line { from->position, to->position, r.color, r.controlPointOffset };
        // Only the selected relationship has bend and delete controls; the delete button sits 15
        // points above the midpoint, where the painter draws it, and the bend handle is tested
        // first.
        if (!state.selectedRelationshipID.isNull() && state.selectedRelationshipID == r.id) {
            const QPointF mid = line.midPoint().toQPointF();
            if (within(p, mid, handleHitRadius))
                return CanvasHit { CanvasHit::Kind::relationshipBend, r.id };
            if (within(p, mid - QPointF(0, 15), deleteButtonHitRadius))
                return CanvasHit { CanvasHit::Kind::relationshipDelete, r.id };
        }
        if (line.hitPath().contains(p))
            return CanvasHit { CanvasHit::Kind::relationship, r.id };
    }
    return std::nullopt;
}

std::optional<CanvasHit> edgeHandleAt(const CanvasSceneIndex &index, const MindMapViewModel &vm, QPointF p)
{
    // Only selected edges have handles; the last in the selection's order is tested first.
    const QList<QUuid> &ids = vm.selectedEdgeIDs().toList();
    for (auto it = ids.crbegin(); it != ids.crend(); ++it) {
        const Edge *e = index.edge(*it);
        const Node *from = e ? index.node(e->from) : nullptr;
        const Node *to = e ? index.node(e->to) : nullptr;
        if (!from || !to)
            continue;
        // Bend, then target, then source: where handles overlap, as on a very short edge, the
        // earlier one takes the press.
        if (within(p, CanvasPainter::edgeBendPoint(*e, from->position, to->position), handleHitRadius))
            return CanvasHit { CanvasHit::Kind::edgeBend, e->id };
        if (within(p, to->position.toQPointF(), handleHitRadius))
            return CanvasHit { CanvasHit::Kind::edgeEndpoint, e->id, EdgeEndpoint::target };
        if (within(p, from->position.toQPointF(), handleHitRadius))
            return CanvasHit { CanvasHit::Kind::edgeEndpoint, e->id, EdgeEndpoint::source };
    }
    return std::nullopt;
}

std::optional<CanvasHit> edgeAt(const CanvasSceneIndex &index, const MindMapViewModel &vm, QPointF p)
{
    // The index supplies candidate rows near p; each is then checked against the curve itself.
    const QList<qsizetype> rows = index.edges().queryPoint(p);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        const Edge &e = index.map().edges.at(*it);
        const Node *from = index.node(e.from);
        const Node *to = index.node(e.to);
        if (!shown(vm, from) || !shown(vm, to))
            continue;
        // The hit width follows the wider end of the taper, taking the hierarchical taper when the
        // view model gives one; widths 6 and 2 with slack 4 take presses up to 3 + 4 = 7 points
        // from the curve.
        const auto taper = vm.hierarchicalTaper(e).value_or(e.style.taper);
        const double halfWidth = std::max(taper.startWidth, taper.endWidth) / 2;
        const auto curve = CanvasGeometry::edgeCurve(from->position, to->position, e.controlPointOffset);
        // distanceToCubic uses its default 32 samples here.
        if (CanvasGeometry::distanceToCubic(curve, p) <= halfWidth + edgeHitSlack)
            return CanvasHit { CanvasHit::Kind::edge, e.id };
    }
    return std::nullopt;
}

} // namespace

CanvasHit at(const CanvasSceneIndex &index, const MindMapViewModel &vm, const CanvasInteraction &state,
    NodeLayoutCache &layouts, QPointF p, const RegionLayer::Drag &regionDrag)
{
    // Edge handles lie above the topics they rest on.
    if (auto hit = edgeHandleAt(index, vm, p))
        return *hit;
    if (auto hit = topicAt(index, vm, state, layouts, p))
        return *hit;
    if (auto hit = relationshipAt(index, vm, state, p))
        return *hit;
    if (auto hit = edgeAt(index, vm, p))
        return *hit;
    // Regions lie beneath everything else, so they are tested only when no other layer claims the
    // point.
    const RegionLayer::Hit region = RegionLayer::hitAt(index.map().regions, vm.selectedRegionID(), regionDrag, p);
    switch (region.part) {
    case RegionLayer::Part::body:
        return CanvasHit { CanvasHit::Kind::region, region.id };
    case RegionLayer::Part::label:
        return CanvasHit { CanvasHit::Kind::regionLabel, region.id };
    case RegionLayer::Part::resizeHandle:
        return CanvasHit { CanvasHit::Kind::regionResize, region.id };
    case RegionLayer::Part::none:
        break;
    }
    // Nothing was hit: a default CanvasHit, of kind background with a null id.
    return {};
}

} // namespace CanvasHitTest
