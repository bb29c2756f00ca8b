/*
 * Paints a rounded panel over a soft drop shadow, keeping the shadow inside contents margins so
 * the body sits inset within the widget.
 */
#include "canvas/FloatingPanel.h"

#include "draw/SoftShadow.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

FloatingPanel::FloatingPanel(
    double cornerRadius, double shadowOpacity, double shadowBlur, int shadowDown, QWidget *parent)
    : QFrame(parent)
    , m_radius(cornerRadius)
    , m_shadowOpacity(shadowOpacity)
    , m_shadowBlur(shadowBlur)
    , m_shadowDown(shadowDown)
{
    // Lets the rounded corners and the shadow show what lies beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    setContentsMargins(shadowMargins());
}

QMargins FloatingPanel::shadowMargins() const
{
    const int blur = int(std::ceil(m_shadowBlur));
    // The blur is rounded up on each side, and the downward offset moves room from the top to the
    // bottom: blur 10 and down 5 give left 10, top 5, right 10, bottom 15.
    return QMargins(blur, std::max(0, blur - m_shadowDown), blur, blur + m_shadowDown);
}

void FloatingPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF body = QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
    QPainterPath shape;
    shape.addRoundedRect(body, m_radius, m_radius);
    QColor shadow(Qt::black);
    shadow.setAlphaF(float(m_shadowOpacity));
    SoftShadow::paint(p, shape, shadow, m_shadowBlur, QPointF(0, m_shadowDown));
    QColor fill = palette().color(QPalette::Window);
    // The fill is 96% opaque.
    fill.setAlphaF(0.96f);
    p.fillPath(shape, fill);
    p.setPen(QPen(palette().color(QPalette::Mid), 0.5));
    p.drawPath(shape);
}
