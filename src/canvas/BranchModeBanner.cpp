/*
 * A rounded orange label that paints its own background beneath the white plain text QLabel draws,
 * and emits tapped when a left-button release lands inside it.
 */
#include "canvas/BranchModeBanner.h"

#include "draw/InterfaceColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

BranchModeBanner::BranchModeBanner(QWidget *parent)
    : QLabel(parent)
{
    setText(tr("Branch Mode: click a topic to connect"));
    setTextFormat(Qt::PlainText);
    setContentsMargins(12, 6, 12, 6);
    QFont f = font();
    f.setPixelSize(12);
    f.setWeight(QFont::Medium);
    setFont(f);
    QPalette p = palette();
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    // A translucent background lets the rounded corners show what lies beneath instead of a square
    // widget fill.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
}

void BranchModeBanner::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        p.fillPath(shape, InterfaceColors::orange());
    }
    // The inner painter ends before QLabel paints, since a widget takes only one active painter at
    // a time; the text then lands on the orange shape.
    QLabel::paintEvent(event);
}

void BranchModeBanner::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the banner, after a press dragged off it, is no tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}
