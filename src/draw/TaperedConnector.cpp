/*
 * Derives a connector's shapes from a cubic Bézier curve. The curve is sampled at sampleCount() +
 * 1 parameters, and each sample is offset by half the body width along the normal, on both sides,
 * into one closed polygon. Widths come from bodyTaper(), interpolated by the taper's easing. The
 * arrow head is a triangle at the end point, aligned with direction(1).
 */
#include "draw/TaperedConnector.h"

#include <cmath>

namespace {

// A derivative at or below this length counts as zero.
constexpr double kMinTangentLength = 0.001;

double length(QPointF v)
{
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}

QPointF toQ(Point p)
{
    return { p.x, p.y };
}

} // namespace

int TaperedConnector::sampleCount() const
{
    // hypot avoids overflow in the intermediate squares.
    const double chord = std::hypot(endPoint.x - startPoint.x, endPoint.y - startPoint.y);
    // Compare as doubles before truncating, so a huge or non-finite chord never overflows.
    if (!std::isfinite(chord))
        return std::isnan(chord) ? 20 : 100;
    // A chord of 357 gives 35 segments; 150 gives 20; 2000 gives 100.
    const double n = std::trunc(chord / 10);
    if (n < 20)
        return 20;
    if (n > 100)
        return 100;
    return int(n);
}

QPointF TaperedConnector::pointAt(double t) const
{
    const double u = 1 - t;
    // The cubic Bernstein weights; they sum to 1 for every t.
    const double a = u * u * u;
    const double b = 3 * u * u * t;
    const double c = 3 * u * t * t;
    const double d = t * t * t;
    return { a * startPoint.x + b * controlPoint1.x + c * controlPoint2.x + d * endPoint.x,
        a * startPoint.y + b * controlPoint1.y + c * controlPoint2.y + d * endPoint.y };
}

QPointF TaperedConnector::tangent(double t) const
{
    const double u = 1 - t;
    const QPointF p0 = toQ(startPoint), p1 = toQ(controlPoint1), p2 = toQ(controlPoint2), p3 = toQ(endPoint);
    // The derivative of the cubic with respect to t.
    return 3 * u * u * (p1 - p0) + 6 * u * t * (p2 - p1) + 3 * t * t * (p3 - p2);
}

QPointF TaperedConnector::direction(double t) const
{
    QPointF d = tangent(t);
    double len = length(d);
    // The negated test also sends a NaN length to the fallback.
    if (!(len > kMinTangentLength)) {
        // Topics sharing an x give control points on the end points: the curve is then the chord.
        d = toQ(endPoint) - toQ(startPoint);
        len = length(d);
        if (!(len > kMinTangentLength))
            return { 0, 0 };
    }
    return d / len;
}

const EdgeStyle::TaperConfig &TaperedConnector::bodyTaper() const
{
    // The optional taper, when set, replaces the style's taper for the body only.
    return effectiveTaper ? *effectiveTaper : style.taper;
}

double TaperedConnector::easing(EdgeStyle::TaperEasing easing, double t)
{
    switch (easing) {
    case EdgeStyle::TaperEasing::linear:
        return t;
    case EdgeStyle::TaperEasing::quadraticIn:
        return t * t;
    case EdgeStyle::TaperEasing::cubicIn:
        return t * t * t;
    }
    // An enum value outside the cases falls back to linear.
    return t;
}

double TaperedConnector::widthAt(double t) const
{
    const EdgeStyle::TaperConfig &taper = bodyTaper();
    // Start 6, end 2, quadraticIn at t 0.5 gives 6 + (−4) × 0.25 = 5.
    return taper.startWidth + (taper.endWidth - taper.startWidth) * easing(taper.easing, t);
}

QPolygonF TaperedConnector::bodyOutline() const
{
    const int n = sampleCount();
    // Indices 0..n hold the left side; n+1..2n+1 hold the right side in reverse.
    QPolygonF outline(2 * (n + 1));
    for (int i = 0; i <= n; ++i) {
        const double t = double(i) / n;
        const QPointF p = pointAt(t);
        const QPointF dir = direction(t);
        // With no direction, a vertical normal still gives the body its width.
        const QPointF normal = dir.isNull() ? QPointF(0, 1) : QPointF(-dir.y(), dir.x());
        const double h = widthAt(t) * 0.5;
        outline[i] = p + h * normal;
        // This is the mirror index: with n 20, i 0 lands at 41 and i 20 lands at 21.
        outline[2 * n + 1 - i] = p - h * normal;
    }
    return outline;
}

QPainterPath TaperedConnector::bodyPath() const
{
    QPainterPath path;
    // Winding fill leaves no holes where the outline overlaps itself at sharp bends.
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(bodyOutline());
    path.closeSubpath();
    return path;
}

QPolygonF TaperedConnector::arrowHeadTriangle() const
{
    if (style.arrowHead == EdgeStyle::ArrowHead::none)
        return {};
    const QPointF u = direction(1);
    if (u.isNull())
        return {};
    // The width is the style's end width even when effectiveTaper is set.
    const double w = style.taper.endWidth;
    const QPointF tip = toQ(endPoint);
    const QPointF p(-u.y(), u.x());
    // With w 2, the base sits 5 back from the tip, with corners 1.5 to each side: a triangle 5
    // long and 3 wide.
    const QPointF base = tip - 2.5 * w * u;
    return QPolygonF { tip, base + 0.75 * w * p, base - 0.75 * w * p };
}

QPainterPath TaperedConnector::arrowHeadPath() const
{
    QPainterPath path;
    const QPolygonF triangle = arrowHeadTriangle();
    if (triangle.isEmpty())
        return path;
    path.setFillRule(Qt::WindingFill);
    path.addPolygon(triangle);
    path.closeSubpath();
    return path;
}
