/*
 * Paints one palette row and reports pointer activity by the index it was built with. The row
 * keeps its own copy of the command item. setHighlighted repaints only when the value changes.
 * paintEvent places the icon at the left, an optional shortcut pill at the right, and the title
 * and subtitle in the room between them. Moving the pointer over a row that is not highlighted
 * emits hovered, and a left-button release inside the row emits activated.
 */
#include "panels/CommandRow.h"

#include "panels/TitleSubtitle.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

// The row is inset 4 points from each side before the padding applies. The 14-point icon sits
// centred in a 20-point frame.
constexpr double outerInset = 4;
constexpr double horizontalPadding = 12;
constexpr double verticalPadding = 6;
constexpr double iconFrame = 20;
constexpr double iconSize = 14;
constexpr double spacing = 10;

// Built anew on each call, so sizeHint and paintEvent measure with the same fonts.
TitleSubtitle text()
{
    return { PanelStyle::font(13, QFont::Medium), PanelStyle::font(11), 1 };
}
QFont shortcutFont()
{
    return PanelStyle::font(10);
}

} // namespace

CommandRow::CommandRow(const CommandItem &item, int index, QWidget *parent)
    : QWidget(parent)
    , m_item(item)
    , m_index(index)
{
    // Hover and mouse tracking make mouseMoveEvent fire without a pressed button, and hovered
    // depends on that.
    setAttribute(Qt::WA_Hover);
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CommandRow::setHighlighted(bool highlighted)
{
    if (m_highlighted == highlighted)
        return;
    m_highlighted = highlighted;
    update();
}

QSize CommandRow::sizeHint() const
{
    // The height is the text block plus 6 points above and below, rounded up. For example, a text
    // height of 31.2 gives ceil(43.2) = 44. The expanding size policy overrides the width of 400.
    return QSize(400, qCeil(text().height() + 2 * verticalPadding));
}

void CommandRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Only the sides are inset, so the highlights of stacked rows meet top to bottom.
    const QRectF row = QRectF(rect()).adjusted(outerInset, 0, -outerInset, 0);
    if (m_highlighted) {
        QPainterPath shape;
        shape.addRoundedRect(row, 6, 6);
        p.fillPath(shape, PanelStyle::accent(palette()));
    }
    const QRectF content = row.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QColor white(Qt::white);

    // The icon is centred in its frame, 3 points in from the content's left, and vertically on the
    // content's centre.
    const QRectF iconBox(
        content.left() + (iconFrame - iconSize) / 2, content.center().y() - iconSize / 2, iconSize, iconSize);
    SymbolIcon::paint(p, m_item.icon, iconBox, m_highlighted ? white : PanelStyle::systemBlue());

    double textRight = content.right();
    if (!m_item.shortcut.isEmpty()) {
        const QFontMetricsF metrics(shortcutFont());
        // The pill is the shortcut's text width plus 6 points on each side, and its line height
        // plus 2 above and below. For example, a 30-point shortcut with a 12-point line gives a 42
        // × 16 pill, flush right.
        const QSizeF badge(metrics.horizontalAdvance(m_item.shortcut) + 12, metrics.height() + 4);
        const QRectF box(
            content.right() - badge.width(), content.center().y() - badge.height() / 2, badge.width(), badge.height());
        QPainterPath pill;
        pill.addRoundedRect(box, 4, 4);
        p.fillPath(
            pill, m_highlighted ? PanelStyle::withAlpha(white, 0.2) : PanelStyle::withAlpha(PanelStyle::grey(), 0.15));
        p.setFont(shortcutFont());
        p.setPen(m_highlighted ? PanelStyle::withAlpha(white, 0.7) : PanelStyle::secondary(palette()));
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, m_item.shortcut);
        // The title and subtitle then stop 10 points short of the pill instead of at the right
        // padding.
        textRight = box.left() - spacing;
    }

    // The text starts 30 points into the content: the icon frame plus the spacing.
    text().paint(p, content.left() + iconFrame + spacing, textRight, content.center().y(), m_item.title,
        m_highlighted ? white : PanelStyle::primary(palette()), m_item.subtitle,
        m_highlighted ? PanelStyle::withAlpha(white, 0.8) : PanelStyle::secondary(palette()));
}

void CommandRow::mouseMoveEvent(QMouseEvent *event)
{
    // Only a pointer that moves over the row highlights it: rows are built afresh under a
    // pointer at rest (opening, typing, scrolling with the keys), which is no hover.
    if (!m_highlighted)
        emit hovered(m_index);
    QWidget::mouseMoveEvent(event);
}

void CommandRow::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must land inside the row, so moving off the row before releasing runs nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit activated(m_index);
}
