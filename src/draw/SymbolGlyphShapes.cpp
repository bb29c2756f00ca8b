/*
 * Builds the QPainterPath pieces that the glyph tables compose, all in design units. Most helpers
 * wrap one Qt path call. cutOut and outlined both stroke a path with round caps and joins, then
 * subtract or unite that stroke; this is how the filled symbols get their cut lines and rounded
 * corners.
 */
#include "draw/SymbolGlyphShapes.h"

#include "draw/SvgPathData.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QtMath>

namespace SymbolGlyphShapes {

// An empty list gives an empty path, and the first point starts the subpath.
QPainterPath polyline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF &p : points) {
        if (first)
            path.moveTo(p);
        else
            path.lineTo(p);
        first = false;
    }
    return path;
}

QPainterPath circle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, double radius)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath svg(const char *data)
{
    QPainterPath path = SvgPathData::parse(QString::fromLatin1(data));
    path.setFillRule(Qt::WindingFill); // as SVG fills
    return path;
}

// The cut is width wide, split evenly across the lines: a width of 2.6 removes 1.3 on each side of
// a line's centre.
QPainterPath cutOut(const QPainterPath &shape, const QPainterPath &lines, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return shape.subtracted(stroker.createStroke(lines));
}

// Grows shape by width / 2 on every side, and the round joins round off its corners.
QPainterPath outlined(const QPainterPath &shape, double width)
{
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return shape.united(stroker.createStroke(shape));
}

QPainterPath star(QPointF centre, double outer, double inner, int points, double rotationDegrees)
{
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Points alternate between the outer and inner radius every 180 / points degrees, measured
        // from the top (x from sin, y from minus cos). With 4 points, i = 0 is outer at the top
        // and i = 1 is inner at 45 degrees.
        const double a = qDegreesToRadians(rotationDegrees + i * 180.0 / points);
        polygon << centre + QPointF(r * std::sin(a), -r * std::cos(a));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath sparkle(QPointF centre, double radius)
{
    const double x = centre.x();
    const double y = centre.y();
    const double r = radius;
    // Control points only 0.12 radius from the centre pull each side inward, so the four tips stay
    // sharp.
    const double k = r * 0.12;
    QPainterPath path;
    path.moveTo(x, y - r);
    path.quadTo(x + k, y - k, x + r, y);
    path.quadTo(x + k, y + k, x, y + r);
    path.quadTo(x - k, y + k, x - r, y);
    path.quadTo(x - k, y - k, x, y - r);
    path.closeSubpath();
    return path;
}

} // namespace SymbolGlyphShapes
