/*
 * Draws a spinner: a faint full ring with a 100-degree arc in the secondary palette colour. A 50
 * ms timer moves the arc by 30 degrees on each tick, so one turn takes 12 ticks (600 ms), and the
 * timer runs only between the show and hide events.
 */
#include "assistant/BusyIndicator.h"

#include "widgets/PanelStyle.h"

#include <QPainter>
#include <QTimer>

BusyIndicator::BusyIndicator(int size, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_timer(new QTimer(this))
{
    setFixedSize(size, size);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
}

void BusyIndicator::showEvent(QShowEvent *)
{
    m_timer->start();
}

void BusyIndicator::hideEvent(QHideEvent *)
{
    m_timer->stop();
}

void BusyIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pen is an eighth of the size but at least 1.5, and the box is inset by the pen width.
    const double pen = std::max(1.5, m_size / 8.0);
    const QRectF box = QRectF(rect()).adjusted(pen, pen, -pen, -pen);
    const QColor colour = PanelStyle::secondary(palette());
    p.setPen(QPen(PanelStyle::withAlpha(colour, 0.25), pen));
    p.drawEllipse(box);
    p.setPen(QPen(colour, pen, Qt::SolidLine, Qt::RoundCap));
    // Qt counts angles in sixteenths of a degree, counterclockwise from three o'clock. Starting at
    // 90 − m_angle and spanning −100 draws 100 degrees clockwise from twelve o'clock, turned by
    // m_angle.
    p.drawArc(box, (90 - m_angle) * 16, -100 * 16);
}
