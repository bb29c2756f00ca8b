/*
 * Sets both inner control points from the ends' horizontal gap: a=(0,0), b=(90,30) gives (30,0)
 * and (60,30).
 */
#include "draw/EdgeCurve.h"

namespace EdgeCurve {

std::pair<Point, Point> controlPoints(Point a, Point b, const std::optional<Point> &offset)
{
    const double dx = b.x - a.x;
    Point c1(a.x + dx / 3, a.y);
    Point c2(b.x - dx / 3, b.y);
    if (offset) {
        c1 = c1 + *offset;
        c2 = c2 + *offset;
    }
    return { c1, c2 };
}

} // namespace EdgeCurve
