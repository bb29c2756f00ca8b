/*
 * A fixed-size strip of dots, one per page. setCurrent repaints so that the new page's dot takes
 * the accent, and a released click emits picked with the dot under it.
 */
#include "panels/PageDots.h"

#include "widgets/PanelStyle.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

PageDots::PageDots(int count, QWidget *parent)
    : QWidget(parent)
    , m_count(count)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void PageDots::setCurrent(int index)
{
    m_current = index;
    update();
}

QRectF PageDots::dotRect(int index) const
{
    // A little taller than the dot, so a click need not be exact.
    return QRectF(index * (dotSize + spacing), 0, dotSize, height());
}

QSize PageDots::sizeHint() const
{
    // E.g. three dots: 3 × 7 + 2 × 6 = 33 pixels wide, 16 tall.
    return QSize(qCeil(m_count * dotSize + std::max(0, m_count - 1) * spacing), 16);
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < m_count; ++i) {
        p.setBrush(i == m_current ? PanelStyle::accent(palette()) : PanelStyle::withAlpha(PanelStyle::grey(), 0.3));
        const QRectF column = dotRect(i);
        p.drawEllipse(QRectF(column.left(), column.center().y() - dotSize / 2, dotSize, dotSize));
    }
}

void PageDots::mouseReleaseEvent(QMouseEvent *event)
{
    for (int i = 0; i < m_count; ++i)
        if (dotRect(i).adjusted(-spacing / 2, 0, spacing / 2, 0).contains(event->position())) {
            emit picked(i);
            return;
        }
}
