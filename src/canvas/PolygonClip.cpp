/*
 * Cuts a polygon to an axis-aligned rectangle with four single-side passes (left, right, top,
 * bottom), each feeding the next. Each pass walks the ring once, keeping the vertices on the kept
 * side and adding a crossing point wherever an edge changes side.
 */
#include "canvas/PolygonClip.h"

namespace PolygonClip {

namespace {

// One pass against one side: inside(p) tells which side is kept, cross(a, b) where a segment
// crosses it.
template <typename Inside, typename Cross> QPolygonF clipSide(const QPolygonF &in, Inside inside, Cross cross)
{
    QPolygonF out;
    if (in.isEmpty())
        return out;
    out.reserve(in.size() + 4);
    // Starting from the last vertex makes the closing edge (last to first) count like any other,
    // so the ring stays closed.
    QPointF previous = in.last();
    bool previousInside = inside(previous);
    for (const QPointF &p : in) {
        const bool pInside = inside(p);
        // Going out adds only the crossing; coming back in adds the crossing and then p.
        if (pInside != previousInside)
            out.append(cross(previous, p));
        if (pInside)
            out.append(p);
        previous = p;
        previousInside = pInside;
    }
    return out;
}

QPointF atX(QPointF a, QPointF b, double x)
{
    // Only reached for an edge with one end on each side, so the two x values differ and t is
    // finite.
    const double t = (x - a.x()) / (b.x() - a.x());
    return QPointF(x, a.y() + t * (b.y() - a.y()));
}

QPointF atY(QPointF a, QPointF b, double y)
{
    const double t = (y - a.y()) / (b.y() - a.y());
    return QPointF(a.x() + t * (b.x() - a.x()), y);
}

} // namespace

QPolygonF toRect(const QPolygonF &polygon, const QRectF &r)
{
    QPolygonF p = polygon;
    // A repeated closing vertex would make a zero-length edge and add the vertex twice.
    if (!p.isEmpty() && p.first() == p.last())
        p.removeLast();
    const double l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
    p = clipSide(
        p, [l](QPointF q) { return q.x() >= l; }, [l](QPointF a, QPointF c) { return atX(a, c, l); });
    p = clipSide(
        p, [rt](QPointF q) { return q.x() <= rt; }, [rt](QPointF a, QPointF c) { return atX(a, c, rt); });
    p = clipSide(
        p, [t](QPointF q) { return q.y() >= t; }, [t](QPointF a, QPointF c) { return atY(a, c, t); });
    p = clipSide(
        p, [b](QPointF q) { return q.y() <= b; }, [b](QPointF a, QPointF c) { return atY(a, c, b); });
    // Fewer than three vertices enclose nothing, so the result is empty.
    return p.size() >= 3 ? p : QPolygonF();
}

} // namespace PolygonClip
