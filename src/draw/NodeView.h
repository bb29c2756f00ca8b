#pragma once

#include "draw/NodeDisplayState.h"
#include "draw/NodeLayout.h"

#include "model/Node.h"

#include <QPointF>
#include <QRectF>

class NodeLayoutCache;
class SoftShadowCache;
class QPainter;

// Paints one topic centred on its position: shadow, filled box, border, image, emoji, icon and
// title, the marks around the box and, for a selected topic, the connection handle. It also
// answers where each part lies, in canvas points, for hit testing. It refers to the node, state
// and layout it is given, which must outlive it.
class NodeView
{
public:
    static constexpr double kCornerRadius = 6;
    static constexpr double kCollapseButtonSize = 16;
    static constexpr double kBadgeSymbolSize = 10;
    static constexpr double kBadgePadding = 3;
    static constexpr double kSmallMarkSize = 8;

    NodeView(const Node &node, const NodeDisplayState &state, const NodeLayout &layout);

    // The topic's box in canvas points, centred on its position.
    static QRectF topicFrame(const Node &node, const NodeDisplayState &state = {}, NodeLayoutCache *cache = nullptr);
    // The box with its marks and shadow: everything painted except the connection handle.
    static QRectF topicVisualBounds(
        const Node &node, const NodeDisplayState &state = {}, NodeLayoutCache *cache = nullptr);

    QRectF boxRect() const;
    // Where the title, or the inline title editor, sits.
    QRectF titleRect() const;
    QRectF visualBounds() const;

    bool showsConnectionHandle() const;
    QRectF connectionHandleRect() const;
    bool showsCollapseButton() const;
    QRectF collapseButtonRect() const;
    bool showsBadge() const;
    QRectF badgeRect() const;
    bool showsAIMark() const;
    QRectF aiMarkRect() const;
    bool showsLinkMark() const;
    bool showsNoteMark() const;
    QRectF linkAndNoteMarksRect() const;

    // With a cache, the box's shadow is copied from pictures kept there.
    void paint(QPainter &painter, SoftShadowCache *shadows = nullptr) const;

private:
    QPointF toCanvas(QPointF boxLocal) const;
    void paintBox(QPainter &painter, SoftShadowCache *shadows) const;
    void paintContent(QPainter &painter) const;
    void paintMarks(QPainter &painter) const;

    const Node &m_node;
    const NodeDisplayState &m_state;
    const NodeLayout &m_layout;
    QPointF m_origin; // the box's top-left corner in canvas points
};
