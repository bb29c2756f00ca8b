/*
 * Paints each handle inside its own save and restore, turning on antialiasing and leaving the
 * painter as it was. Every round shape comes from one circle-path helper, and both edge handles
 * share the ringed-dot drawing, differing only in fill and ring width. Symbols are painted in
 * white inside a square centred on their disc. The selection box is normalised, so a drag in any
 * direction gives a positive-size rectangle.
 */
#include "draw/HandlePainter.h"

#include "draw/InterfaceColors.h"
#include "draw/SoftShadow.h"
#include "draw/SymbolPainter.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <cmath>

namespace HandlePainter {

namespace {

// A circle path by diameter, used both for fills and as a shadow shape.
QPainterPath disc(QPointF centre, double diameter)
{
    QPainterPath path;
    path.addEllipse(centre, diameter / 2, diameter / 2);
    return path;
}

// A filled dot with a white ring centred on its edge and a faint black shadow of dot and ring.
void paintRingedDot(QPainter &painter, QPointF centre, const QColor &fill, double ringWidth)
{
    const QPainterPath shape = disc(centre, kEdgeHandleDiameter);
    // The shadow falls from the whole handle, whose ring reaches half its width past the dot.
    SoftShadow::paint(painter, disc(centre, kEdgeHandleDiameter + ringWidth),
        InterfaceColors::withAlpha(Qt::black, 0.2), 2, { 0, 0 });
    // The fill goes first and the ring is stroked over its edge. At ring width 2 the ring covers a
    // radius of 5 to 7, so the dot shows 10 across inside a 14-wide handle.
    painter.fillPath(shape, fill);
    painter.setPen(QPen(Qt::white, ringWidth));
    // With no brush, drawEllipse strokes only the ring and leaves the fill as painted.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, kEdgeHandleDiameter / 2, kEdgeHandleDiameter / 2);
}

} // namespace

void paintEdgeEndpointHandle(QPainter &painter, QPointF centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    paintRingedDot(painter, centre, InterfaceColors::orange(), 2);
    painter.restore();
}

void paintEdgeBendHandle(QPainter &painter, QPointF centre, bool isDragging)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor purple = InterfaceColors::purple();
    // At rest the fill is 70% purple. The 1.5 ring makes the handle 13.5 across, against 14 for
    // the endpoint handle.
    paintRingedDot(painter, centre, isDragging ? purple : InterfaceColors::withAlpha(purple, 0.7), 1.5);
    painter.restore();
}

void paintConnectionHandle(QPainter &painter, QPointF centre, bool isDragging)
{
    // Returns before changing any painter state.
    if (isDragging)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = disc(centre, kConnectionHandleDiameter);
    // This shadow falls 2 below in translucent blue, unlike the centred black shadow of the edge
    // handles.
    SoftShadow::paint(painter, shape, InterfaceColors::withAlpha(InterfaceColors::blue(), 0.3), 4, { 0, 2 });
    painter.fillPath(shape, InterfaceColors::blue());
    // The 13-wide glyph square is centred, so its corner lies 6.5 up and left of centre.
    const double glyph = 13;
    SymbolPainter::paint(painter, QStringLiteral("plus"),
        QRectF(centre - QPointF(glyph / 2, glyph / 2), QSizeF(glyph, glyph)), Qt::white, true);
    painter.restore();
}

void paintHandleDragPreview(QPainter &painter, QPointF from, QPointF to)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(InterfaceColors::blue(), 2, Qt::CustomDashLine, Qt::RoundCap);
    pen.setDashPattern({ 3, 2.5 }); // 6 drawn, 5 left out at width 2
    painter.setPen(pen);
    painter.drawLine(from, to);
    // A 16-wide badge with a 10-wide plus marks the pointer end, smaller than the 22-wide handle.
    const double badge = 16;
    painter.fillPath(disc(to, badge), InterfaceColors::blue());
    SymbolPainter::paint(painter, QStringLiteral("plus"), QRectF(to - QPointF(5, 5), QSizeF(10, 10)), Qt::white, true);
    painter.restore();
}

void paintDeleteButton(QPainter &painter, QPointF centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // An 18-wide red disc with a 12-wide cross centred in it.
    painter.fillPath(disc(centre, 18), InterfaceColors::red());
    SymbolPainter::paint(
        painter, QStringLiteral("xmark"), QRectF(centre - QPointF(6, 6), QSizeF(12, 12)), Qt::white, true);
    painter.restore();
}

QRectF selectionBoxRect(QPointF start, QPointF current)
{
    // Taking abs and min lets start be any corner: from (50,40) to (10,70) gives x 10, y 40, 40
    // wide and 30 high.
    const double width = std::abs(current.x() - start.x());
    const double height = std::abs(current.y() - start.y());
    return QRectF(std::min(start.x(), current.x()), std::min(start.y(), current.y()), width, height);
}

void paintSelectionBox(QPainter &painter, QPointF start, QPointF current)
{
    const QRectF box = selectionBoxRect(start, current);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The 10% fill goes first so the 1.5 outline drawn over it stays fully visible.
    painter.fillRect(box, InterfaceColors::withAlpha(InterfaceColors::blue(), 0.1));
    painter.setPen(QPen(InterfaceColors::blue(), 1.5));
    // With no brush, drawRect outlines the box without filling it again.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    painter.restore();
}

} // namespace HandlePainter
