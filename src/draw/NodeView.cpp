/*
 * Paints one topic and reports where its parts lie in canvas points. The constructor fixes
 * m_origin, the box's top-left corner, from the node's position and the layout's box size, and
 * every rect method offsets its box-relative geometry by it. paint draws the box (shadow, fill,
 * border), then the content, the marks and the handle, so each later part covers the earlier ones.
 * The shows predicates decide which marks exist, and visualBounds unites the same rects that paint
 * uses. topicFrame and topicVisualBounds build a short-lived view for a single query.
 */
#include "draw/NodeView.h"

#include "draw/BadgeLook.h"
#include "draw/CanvasFont.h"
#include "draw/HandlePainter.h"
#include "draw/InterfaceColors.h"
#include "draw/NodeLayoutCache.h"
#include "draw/SoftShadow.h"
#include "draw/SoftShadowCache.h"
#include "draw/SymbolPainter.h"
#include "model/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace {

// Gap between the link mark and the note mark when both show.
constexpr double kMarkSpacing = 3;

QPainterPath roundedBox(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QRectF squareAt(QPointF topLeft, double side)
{
    return QRectF(topLeft, QSizeF(side, side));
}

} // namespace

// For example, position (100, 50) with a box of 124 x 34 puts the origin at (38, 33).
NodeView::NodeView(const Node &node, const NodeDisplayState &state, const NodeLayout &layout)
    : m_node(node)
    , m_state(state)
    , m_layout(layout)
    , m_origin(node.position.x - layout.boxSize.width() / 2, node.position.y - layout.boxSize.height() / 2)
{
}

QRectF NodeView::topicFrame(const Node &node, const NodeDisplayState &state, NodeLayoutCache *cache)
{
    const NodeMetrics metrics = state.metrics(node);
    if (cache)
        return NodeView(node, state, cache->layout(node, metrics, state.isEditing)).boxRect();
    // Without a cache, the layout lives in this local, which outlives the temporary view that
    // refers to it.
    const NodeLayout layout = NodeLayout::compute(node, metrics, state.isEditing);
    return NodeView(node, state, layout).boxRect();
}

QRectF NodeView::topicVisualBounds(const Node &node, const NodeDisplayState &state, NodeLayoutCache *cache)
{
    const NodeMetrics metrics = state.metrics(node);
    if (cache)
        return NodeView(node, state, cache->layout(node, metrics, state.isEditing)).visualBounds();
    const NodeLayout layout = NodeLayout::compute(node, metrics, state.isEditing);
    return NodeView(node, state, layout).visualBounds();
}

QPointF NodeView::toCanvas(QPointF boxLocal) const
{
    return m_origin + boxLocal;
}

QRectF NodeView::boxRect() const
{
    return QRectF(m_origin, m_layout.boxSize);
}

QRectF NodeView::titleRect() const
{
    return m_layout.titleRect.translated(m_origin);
}

QRectF NodeView::visualBounds() const
{
    // The shadow reaches 3 beyond the box and 1 further down.
    QRectF bounds = boxRect().adjusted(-3, -3, 3, 4);
    // The marks that stick out past the box widen the bounds. The connection handle is left out,
    // since it sits 8 past the box's right edge.
    if (showsAIMark())
        bounds |= aiMarkRect();
    if (showsBadge())
        bounds |= badgeRect();
    if (showsCollapseButton())
        bounds |= collapseButtonRect();
    return bounds;
}

bool NodeView::showsConnectionHandle() const
{
    return m_state.isSelected && !m_state.isEditing;
}

QRectF NodeView::connectionHandleRect() const
{
    // Trailing edges aligned, then moved 8 to the right (and by the drag while dragging).
    const double d = HandlePainter::kConnectionHandleDiameter;
    const QRectF box = boxRect();
    QPointF topLeft(box.right() - d + 8, box.center().y() - d / 2);
    // While dragging, the handle follows the drag offset from its resting place.
    if (m_state.isDraggingHandle)
        topLeft += m_state.handleDragOffset.toQPointF();
    return squareAt(topLeft, d);
}

bool NodeView::showsCollapseButton() const
{
    return m_state.hasChildren;
}

QRectF NodeView::collapseButtonRect() const
{
    const QRectF box = boxRect();
    // A 16-point square whose right edge sits 4 left of the box, centred vertically. With the
    // box's left edge at 38, it spans x 18 to 34.
    return squareAt(QPointF(box.left() - 20, box.center().y() - kCollapseButtonSize / 2), kCollapseButtonSize);
}

bool NodeView::showsBadge() const
{
    return m_node.badge.has_value();
}

QRectF NodeView::badgeRect() const
{
    const QRectF box = boxRect();
    // A disc 16 points wide (10 + 2 x 3) whose top-left corner sits 6 above and 6 left of the
    // box's corner, so it overlaps the box's corner by 10.
    return squareAt(box.topLeft() - QPointF(6, 6), kBadgeSymbolSize + 2 * kBadgePadding);
}

bool NodeView::showsAIMark() const
{
    return m_node.aiGenerated.value_or(false);
}

QRectF NodeView::aiMarkRect() const
{
    const QRectF box = boxRect();
    // An 8-point square reaching 4 past the box's right edge and starting 4 above its top.
    return squareAt(QPointF(box.right() + 4 - kSmallMarkSize, box.top() - 4), kSmallMarkSize);
}

bool NodeView::showsLinkMark() const
{
    // A URL that is present but empty shows no mark.
    return m_node.url && !m_node.url->isEmpty();
}

bool NodeView::showsNoteMark() const
{
    return !m_node.notes.isEmpty();
}

QRectF NodeView::linkAndNoteMarksRect() const
{
    // Gives an empty rect when neither mark shows; paintMarks reads it only when one does.
    const int count = int(showsLinkMark()) + int(showsNoteMark());
    if (count == 0)
        return {};
    // One mark is 8 wide and two are 19 (8 + 3 + 8), right-aligned 4 inside the box and 3 above
    // its bottom.
    const double width = count * kSmallMarkSize + (count - 1) * kMarkSpacing;
    const QRectF box = boxRect();
    return QRectF(box.right() - 4 - width, box.bottom() - 3 - kSmallMarkSize, width, kSmallMarkSize);
}

void NodeView::paint(QPainter &painter, SoftShadowCache *shadows) const
{
    // save and restore keep the render hints, pen and font set here from carrying over to whatever
    // is painted next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paintBox(painter, shadows);
    paintContent(painter);
    paintMarks(painter);
    if (showsConnectionHandle()) {
        const QRectF handle = connectionHandleRect();
        HandlePainter::paintConnectionHandle(painter, handle.center(), m_state.isDraggingHandle);
    }
    painter.restore();
}

void NodeView::paintBox(QPainter &painter, SoftShadowCache *shadows) const
{
    const QRectF box = boxRect();
    const QPainterPath shape = roundedBox(box, kCornerRadius);
    const QColor fill = Color::fromHex(m_node.style.fill);
    const std::optional<QColor> fillEnd
        = m_node.style.fillGradient ? std::optional(Color::fromHex(*m_node.style.fillGradient)) : std::nullopt;
    const QColor shadow = InterfaceColors::withAlpha(Qt::black, 0.15);
    if (shadows) {
        // The shadow cache is told the box is opaque only when the fill, and the gradient's end
        // colour if there is one, have full alpha.
        const bool opaque = fill.alpha() == 255 && (!fillEnd || fillEnd->alpha() == 255);
        shadows->paintRoundedBox(painter, box, kCornerRadius, shadow, 3, { 0, 1 }, opaque);
    } else {
        SoftShadow::paint(painter, shape, shadow, 3, { 0, 1 });
    }

    if (fillEnd) {
        // The gradient runs diagonally, from the fill at the top-left corner to the end colour at
        // the bottom-right.
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, fill);
        gradient.setColorAt(1, *fillEnd);
        painter.fillPath(shape, gradient);
    } else {
        painter.fillPath(shape, fill);
    }

    QColor borderColor = Color::fromHex(m_node.style.stroke);
    double borderWidth = 1.5;
    // A drop-target colour wins over selection (3 wide against 2.5). Otherwise the topic's own
    // stroke is used at 1.5.
    if (m_state.dropTargetColor) {
        borderColor = *m_state.dropTargetColor;
        borderWidth = 3;
    } else if (m_state.isSelected) {
        borderColor = InterfaceColors::blue();
        borderWidth = 2.5;
    }
    // Stroked inside the edge: the border never makes the box larger.
    const double inset = borderWidth / 2;
    QPen pen(borderColor, borderWidth);
    // The corner radius shrinks by the inset so the stroke's outer edge follows the box's corners.
    // A width of 3 gives an inset of 1.5 and a radius of 4.5.
    painter.strokePath(roundedBox(box.adjusted(inset, inset, -inset, -inset), kCornerRadius - inset), pen);
}

void NodeView::paintContent(QPainter &painter) const
{
    const QColor text = Color::fromHex(m_node.style.textColor);
    // A null image, whether undecoded or still awaited, draws nothing in imageRect. The clip and
    // smooth scaling end at the restore.
    if (!m_layout.image.isNull()) {
        const QRectF rect = m_layout.imageRect.translated(m_origin);
        painter.save();
        painter.setClipPath(roundedBox(rect, 4), Qt::IntersectClip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect, m_layout.image);
        painter.restore();
    }
    if (!m_layout.emoji.isEmpty()) {
        const QRectF rect = m_layout.emojiRect.translated(m_origin);
        // The font is adapted to the painter's device, and the baseline is placed one reference
        // ascent below the emoji rect's top.
        painter.setFont(CanvasFont::forDevice(m_layout.emojiFont, painter.device()));
        painter.setPen(text);
        const double ascent = CanvasFont::metrics(m_layout.emojiFont).ascent();
        painter.drawText(QPointF(rect.left(), rect.top() + ascent), m_layout.emoji);
    }
    if (m_layout.iconSymbol)
        SymbolPainter::paint(painter, *m_layout.iconSymbol, m_layout.iconRect.translated(m_origin), text);
    // While editing, the inline editor sits in titleRect instead. Glyph positions are relative to
    // titleRect's top-left corner.
    if (!m_state.isEditing) {
        painter.setPen(text);
        const QPointF origin = titleRect().topLeft();
        for (const QGlyphRun &run : m_layout.titleGlyphs)
            painter.drawGlyphRun(origin, run);
    }
}

void NodeView::paintMarks(QPainter &painter) const
{
    const QColor text = Color::fromHex(m_node.style.textColor);
    if (showsAIMark()) {
        SymbolPainter::paint(painter, QStringLiteral("sparkles"), aiMarkRect(),
            InterfaceColors::withAlpha(InterfaceColors::purple(), 0.7));
    }
    if (showsBadge()) {
        const BadgeLook look = BadgeLook::of(*m_node.badge);
        const QRectF rect = badgeRect();
        QPainterPath disc;
        disc.addEllipse(rect);
        painter.fillPath(disc, Color::fromHex(look.color));
        SymbolPainter::paint(painter, look.symbol,
            rect.adjusted(kBadgePadding, kBadgePadding, -kBadgePadding, -kBadgePadding), Qt::white, true);
    }
    if (showsCollapseButton()) {
        const QRectF rect = collapseButtonRect();
        QPainterPath disc;
        disc.addEllipse(rect);
        // The disc takes the topic's fill at 80 % alpha. Its 9-point chevron points right when
        // collapsed and down when expanded.
        painter.fillPath(disc, InterfaceColors::withAlpha(Color::fromHex(m_node.style.fill), 0.8));
        const double glyph = 9;
        SymbolPainter::paint(painter,
            m_state.isCollapsed ? QStringLiteral("chevron.right") : QStringLiteral("chevron.down"),
            QRectF(rect.center() - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)),
            InterfaceColors::withAlpha(text, 0.5), true);
    }
    if (showsLinkMark() || showsNoteMark()) {
        const QColor faint = InterfaceColors::withAlpha(text, 0.5);
        // The link mark comes first, and the note mark after it, shifted by 11 (8 + 3).
        QPointF at = linkAndNoteMarksRect().topLeft();
        if (showsLinkMark()) {
            SymbolPainter::paint(painter, QStringLiteral("link"), squareAt(at, kSmallMarkSize), faint);
            at.rx() += kSmallMarkSize + kMarkSpacing;
        }
        if (showsNoteMark())
            SymbolPainter::paint(painter, QStringLiteral("note.text"), squareAt(at, kSmallMarkSize), faint);
    }
}
