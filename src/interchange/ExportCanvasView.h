#pragma once

#include "draw/TaperedConnector.h"

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QHash>
#include <QUuid>

#include <optional>

class NodeLayoutCache;
class QPainter;
class SoftShadowCache;

// The picture of a whole map for PNG and PDF export: background, tree edges and topics in their
// plain look, drawn with the canvas's own painters, with the bounds' top-left corner at (0, 0).
// Relationships, regions, selection and the canvas transform are not drawn.
class ExportCanvasView
{
public:
    // With a layout cache, topics are laid out through it (e.g. the one that found the bounds);
    // it must outlive the view.
    ExportCanvasView(MindMap mindMap, Rect bounds, NodeLayoutCache *layouts = nullptr);

    const MindMap &mindMap() const { return m_mindMap; }
    const Rect &bounds() const { return m_bounds; }

    // Paints everything in canvas points; the painter's origin is the bounds' top-left corner.
    void paint(QPainter &painter) const;
    // Background, then edges, then topics, all shifted by (dx, dy).
    void paintCanvasLayers(QPainter &painter, double dx, double dy) const;
    // The connector of one edge shifted by (dx, dy), or nothing when a topic it names is missing.
    std::optional<TaperedConnector> connector(const Edge &edge, double dx, double dy) const;
    // Paints one topic centred at its shifted position; with a cache, its shadow comes from there.
    void paintNodeView(QPainter &painter, const Node &node, double dx, double dy, SoftShadowCache *shadows = nullptr,
        NodeLayoutCache *layouts = nullptr) const;

private:
    const Node *firstNode(const QUuid &id) const;

    MindMap m_mindMap;
    Rect m_bounds;
    NodeLayoutCache *m_layouts = nullptr;
    QHash<QUuid, qsizetype> m_firstIndex; // the first topic with each id, as the edges name them
};
