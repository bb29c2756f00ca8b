/*
 * Turns one eased 0-to-1 animation into slide frames. start keeps the two pictures and the moving
 * height, paint turns the current value into a frame, and frameChanged asks the owner to repaint.
 * Ending or stopping drops both pictures and signals once more.
 */
#include "panels/OutlineDisclosureAnimation.h"

#include <QPainter>

OutlineDisclosureAnimation::OutlineDisclosureAnimation(QObject *parent)
    : QObject(parent)
{
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, &OutlineDisclosureAnimation::frameChanged);
    connect(&m_animation, &QAbstractAnimation::finished, this, [this] {
        m_withRows = QPixmap();
        m_withoutRows = QPixmap();
        emit frameChanged();
    });
}

void OutlineDisclosureAnimation::start(
    int top, const QPixmap &before, const QPixmap &after, int movingHeight, bool expanding)
{
    // Stopping first lets a new toggle mid-slide start over from the beginning with the new
    // pictures.
    m_animation.stop();
    m_top = top;
    m_movingHeight = movingHeight;
    m_expanding = expanding;
    m_withRows = expanding ? after : before;
    m_withoutRows = expanding ? before : after;
    m_animation.start();
}

void OutlineDisclosureAnimation::stop()
{
    if (!isRunning())
        return;
    m_animation.stop();
    m_withRows = QPixmap();
    m_withoutRows = QPixmap();
    emit frameChanged();
}

void OutlineDisclosureAnimation::paint(QPainter &painter) const
{
    const double progress = m_animation.currentValue().toDouble();
    // shown is how much of the moving rows is uncovered: with movingHeight 100 at progress 0.3 it
    // is 30 px when expanding and 70 px when collapsing.
    const int shown = qRound(m_movingHeight * (m_expanding ? progress : 1 - progress));
    painter.save();
    painter.setClipRect(0, m_top, painter.device()->width(), shown);
    painter.drawPixmap(0, m_top, m_withRows);
    painter.restore();
    painter.drawPixmap(0, m_top + shown, m_withoutRows);
}
