#pragma once

#include "canvas/CanvasInteraction.h"
#include "canvas/CanvasSceneIndex.h"

#include "draw/ConnectorCache.h"
#include "draw/NodeDisplayState.h"
#include "draw/NodeLayoutCache.h"
#include "draw/SoftShadowCache.h"

#include <QList>
#include <QRectF>

#include <functional>
#include <optional>

class MindMapViewModel;
class QPainter;

// The drawings the canvas keeps between frames, so an unchanged topic or edge is not measured,
// shaped or outlined again.
struct CanvasPaintCaches
{
    NodeLayoutCache layouts;
    SoftShadowCache shadows;
    ConnectorCache connectors;
};

// A bend handle being dragged: which item and by how much (canvas points).
struct BendDrag
{
    QUuid itemId;
    bool isRelationship = false;
    Point translation;
};

// Paints the canvas's layers (regions, then edges and relationships, then topics) for one area of
// canvas points, through a painter already scaled and offset to canvas points. It draws only what
// the spatial index finds in the area; below lowDetailZoom topics become plain boxes and edges
// thin lines, batched by colour.
class CanvasPainter
{
public:
    static constexpr double lowDetailZoom = 0.4;

    // The region layer, drawn first; empty draws no regions.
    using RegionLayer = std::function<void(QPainter &, const QRectF &)>;

    CanvasPainter(const CanvasSceneIndex &index, const MindMapViewModel &viewModel,
        const CanvasInteraction &interaction, CanvasPaintCaches &caches);

    void setRegionLayer(RegionLayer layer) { m_regionLayer = std::move(layer); }
    void setBendDrag(std::optional<BendDrag> drag) { m_bendDrag = drag; }

    void paint(QPainter &painter, const QRectF &canvasRect, double zoom);

    // How a topic is drawn now: selection, editing, tree shape, depth and drop-target colour.
    NodeDisplayState displayState(const Node &node) const;
    // The depth fraction of a topic, when the map sizes topics by depth.
    static std::optional<double> depthFraction(const MindMapViewModel &viewModel, const Node &node);
    // Where the bend handle of an edge rests (t = 0.5 of its stored curve).
    static QPointF edgeBendPoint(const Edge &edge, Point from, Point to);

private:
    QList<qsizetype> visibleTopicRows(const QRectF &rect) const;
    QList<qsizetype> visibleEdgeRows(const QRectF &rect) const;
    bool isShown(const Node *node) const;
    void paintEdges(QPainter &painter, const QList<qsizetype> &rows, const QRectF &rect, bool lowDetail);
    void paintEdgeHandles(QPainter &painter);
    void paintRelationships(QPainter &painter, const QRectF &rect);
    void paintConnectionPreview(QPainter &painter);
    void paintTopics(QPainter &painter, const QList<qsizetype> &rows);
    void paintTopicsLowDetail(QPainter &painter, const QList<qsizetype> &rows);
    Point displayedPosition(const Node &node) const;

    const CanvasSceneIndex &m_index;
    const MindMapViewModel &m_viewModel;
    const CanvasInteraction &m_state;
    CanvasPaintCaches &m_caches;
    RegionLayer m_regionLayer;
    std::optional<BendDrag> m_bendDrag;
    const QSet<QUuid> &m_selectedNodes;
};
