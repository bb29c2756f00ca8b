#pragma once

#include "draw/TaperedConnector.h"

#include "model/Edge.h"
#include "model/Geometry.h"
#include "model/Node.h"

#include <QSet>
#include <QUuid>

#include <optional>

class ConnectorCache;
class QPainter;

// How one tree edge is drawn on the canvas: a tapered connector between its topics' centres, or,
// while one of its topics is being dragged, a plain straight preview line.
struct EdgeViewWithDragOffset
{
    Edge edge;
    Point fromPosition; // the parent's centre
    Point toPosition; // the child's centre
    bool fromSelected = false;
    bool toSelected = false;
    Point dragTranslation; // of the topic drag in progress; zero when none
    bool isSelected = false;
    std::optional<EdgeStyle::TaperConfig> effectiveTaper;

    static EdgeViewWithDragOffset make(const Edge &edge, const Node &fromNode, const Node &toNode,
        const QSet<QUuid> &selectedNodeIDs, Point dragTranslation, bool isSelected,
        const std::optional<EdgeStyle::TaperConfig> &effectiveTaper);

    // The two ends, each moved by the drag when its topic is selected.
    Point startPoint() const;
    Point endPoint() const;
    // True while the drag moves at least one end: only the straight line is drawn, and it takes no taps.
    bool showsDragPreview() const;
    TaperedConnector connector() const;
    // 1 when selected, 0.8 otherwise.
    double opacity() const;
    // Where the bend handle rests: the curve's point at t = 0.5.
    Point bendHandlePosition() const;

    // Paints the edge; with a cache, the connector's outline is reused while unchanged.
    void paint(QPainter &painter, ConnectorCache *cache = nullptr) const;

    friend bool operator==(const EdgeViewWithDragOffset &, const EdgeViewWithDragOffset &) = default;
};
