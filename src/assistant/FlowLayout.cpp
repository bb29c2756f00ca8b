/*
 * Adapts FlowArrangement to QLayout. The layout owns the items added to it, measures only the
 * non-empty ones at their size hints, and asks FlowArrangement for their positions within the
 * width it is given, less the margins. heightForWidth, sizeHint and setGeometry each rerun the
 * arrangement, so nothing is cached between calls.
 */
#include "assistant/FlowLayout.h"

#include "assistant/FlowArrangement.h"

#include <QWidget>

#include <cmath>

FlowLayout::FlowLayout(double spacing, QWidget *parent)
    : QLayout(parent)
    , m_spacing(spacing)
{
    // No margins by default, though every calculation below still subtracts whatever margins are
    // set later.
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // Takes items from the front until none are left and deletes each one, because the layout owns
    // them.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

QList<QLayoutItem *> FlowLayout::shownItems() const
{
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : m_items)
        if (!item->isEmpty()) // hidden widgets take no room
            shown.append(item);
    return shown;
}

QList<QSizeF> FlowLayout::itemSizes() const
{
    QList<QSizeF> sizes;
    for (QLayoutItem *item : shownItems())
        sizes.append(QSizeF(item->sizeHint()));
    return sizes;
}

int FlowLayout::heightForWidth(int width) const
{
    const QMargins m = contentsMargins();
    const FlowArrangement::Result r = FlowArrangement::arrange(itemSizes(), width - m.left() - m.right(), m_spacing);
    return int(std::ceil(r.size.height())) + m.top() + m.bottom();
}

QSize FlowLayout::sizeHint() const
{
    const QMargins m = contentsMargins();
    // With an infinite width every item fits on one row. The hint's width is therefore the right
    // edge that reaches furthest, not the x that carries a trailing spacing: for items 30 and 50
    // wide with spacing 6, it is 30+6+50 = 86.
    const FlowArrangement::Result r = FlowArrangement::arrange(itemSizes(), FlowArrangement::unbounded, m_spacing);
    double width = 0;
    const QList<QSizeF> sizes = itemSizes();
    for (qsizetype i = 0; i < sizes.size(); ++i)
        width = std::max(width, r.positions[i].x() + sizes[i].width());
    return QSize(int(std::ceil(width)) + m.left() + m.right(), int(std::ceil(r.size.height())) + m.top() + m.bottom());
}

QSize FlowLayout::minimumSize() const
{
    const QMargins m = contentsMargins();
    double width = 0;
    for (const QSizeF &size : itemSizes())
        width = std::max(width, size.width());
    // The height is the margins alone; the real height follows the width and comes from
    // heightForWidth.
    return QSize(int(std::ceil(width)) + m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QRect area = rect.marginsRemoved(contentsMargins());
    const QList<QLayoutItem *> items = shownItems();
    // Both lists come from shownItems, so index i means the same item here, in items and in
    // r.positions.
    const QList<QSizeF> sizes = itemSizes();
    const FlowArrangement::Result r = FlowArrangement::arrange(sizes, area.width(), m_spacing);
    for (qsizetype i = 0; i < items.size(); ++i)
        items[i]->setGeometry(QRect((area.topLeft() + r.positions[i]).toPoint(), sizes[i].toSize()));
}
