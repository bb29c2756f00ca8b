/*
 * The rubber band: setCorners stores the corners in parent coordinates and sizes the widget to the
 * box plus a one-point margin. paintEvent shifts the painter back to parent coordinates so
 * HandlePainter draws with the stored corners.
 */
#include "canvas/SelectionBoxOverlay.h"

#include "draw/HandlePainter.h"

#include <QPainter>

SelectionBoxOverlay::SelectionBoxOverlay(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SelectionBoxOverlay::setCorners(QPointF start, QPointF current)
{
    m_start = start;
    m_current = current;
    // One point more on each side for the border's antialiasing.
    setGeometry(HandlePainter::selectionBoxRect(start, current).toAlignedRect().adjusted(-1, -1, 1, 1));
    update();
}

void SelectionBoxOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The widget's own origin is its top-left in the parent; undoing it lets the parent-space
    // corners draw in place.
    p.translate(-QPointF(geometry().topLeft()));
    HandlePainter::paintSelectionBox(p, m_start, m_current);
}
