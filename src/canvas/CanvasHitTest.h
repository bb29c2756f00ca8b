#pragma once

#include "canvas/CanvasInteraction.h"
#include "canvas/RegionLayer.h"

#include <QPointF>
#include <QUuid>

class CanvasSceneIndex;
class MindMapViewModel;
class NodeLayoutCache;

// What lies under a canvas point, topmost first: the selected edges' handles (drawn above the
// topics they rest on), topics (their connection handle, collapse button and box), the selected
// relationship's controls, relationships and edges, then regions. The canvas turns presses on each kind into its
// gestures.
struct CanvasHit
{
    enum class Kind {
        background,
        topic,
        connectionHandle,
        collapseButton,
        relationshipDelete,
        relationshipBend,
        relationship,
        edgeBend,
        edgeEndpoint,
        edge,
        region,
        regionLabel,
        regionResize,
    };
    Kind kind = Kind::background;
    QUuid id; // the topic, edge, relationship or region
    EdgeEndpoint endpoint = EdgeEndpoint::source; // for edgeEndpoint

    friend bool operator==(const CanvasHit &, const CanvasHit &) = default;
};

namespace CanvasHitTest {

// Handles are drawn 12 across; they take presses a little beyond.
constexpr double handleHitRadius = 8;
constexpr double deleteButtonHitRadius = 11;
// Extra distance from an edge's body that still takes a tap.
constexpr double edgeHitSlack = 4;

// What lies under p (canvas points), with regions drawn as the drag in progress places them.
CanvasHit at(const CanvasSceneIndex &index, const MindMapViewModel &viewModel, const CanvasInteraction &state,
    NodeLayoutCache &layouts, QPointF p, const RegionLayer::Drag &regionDrag = {});

} // namespace CanvasHitTest
