#include "draw/ContourDashes.h"

#include <QLineF>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// More dashes than any outline a picture can hold; past it an outline draws none rather than
// counting dashes for ever.
constexpr double kMaxDashes = 1e15;

// The coordinates a QPainterPath keeps; it drops points with others.
bool validPoint(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y()) && std::abs(p.x()) < 1e128 && std::abs(p.y()) < 1e128;
}

// The outline's points ending back at its first, as QPainterPath closes a polygon: a last point
// that nearly equals the first becomes it, any other gets a closing line.
std::vector<QPointF> closedPoints(const QPolygonF &outline)
{
    std::vector<QPointF> points;
    points.reserve(size_t(outline.size()) + 1);
    for (const QPointF &p : outline) {
        if (validPoint(p))
            points.push_back(p);
    }
    if (points.size() < 2)
        return {};
    const QPointF first = points.front();
    QPointF &last = points.back();
    if (last != first) {
        if (qFuzzyCompare(first.x(), last.x()) && qFuzzyCompare(first.y(), last.y()))
            last = first;
        else
            points.push_back(first);
    }
    return points;
}

// The part [t0, t1] of the segment from a to b (t from 0 at a to 1 at b) that lies in rect, or
// nothing when none does (Liang and Barsky's clipping).
std::optional<std::pair<double, double>> partWithin(QPointF a, QPointF b, const QRectF &rect)
{
    double t0 = 0, t1 = 1;
    const double d[2] = { b.x() - a.x(), b.y() - a.y() };
    const double from[2] = { a.x(), a.y() };
    const double low[2] = { rect.left(), rect.top() };
    const double high[2] = { rect.right(), rect.bottom() };
    for (int axis = 0; axis < 2; ++axis) {
        if (d[axis] == 0) {
            if (from[axis] < low[axis] || from[axis] > high[axis])
                return std::nullopt;
            continue;
        }
        double enter = (low[axis] - from[axis]) / d[axis];
        double leave = (high[axis] - from[axis]) / d[axis];
        if (enter > leave)
            std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1)
            return std::nullopt;
    }
    return std::pair { t0, t1 };
}

} // namespace

namespace ContourDashes {

QList<QPolygonF> of(const QPolygonF &outline, double on, double off, const std::optional<QRectF> &within, double reach)
{
    QList<QPolygonF> dashes;
    const std::vector<QPointF> points = closedPoints(outline);
    const double period = on + off;
    if (points.size() < 2 || !(on > 0) || !(off >= 0) || !std::isfinite(period))
        return dashes;
    // The distance along the outline to each point.
    std::vector<double> along(points.size(), 0.0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + QLineF(points[i - 1], points[i]).length();
    const double total = along.back();
    if (!(total > 0) || !(total / period < kMaxDashes))
        return dashes;
    const QRectF area = within ? within->adjusted(-reach, -reach, reach, reach) : QRectF();

    // Dash k is drawn along [k period, k period + on]; these are the ones that meet the area, in
    // order (found a segment at a time, so the dashes far from it cost nothing).
    std::vector<qint64> wanted;
    for (size_t i = 1; i < points.size(); ++i) {
        const double length = along[i] - along[i - 1];
        if (!(length > 0))
            continue;
        double from = along[i - 1], to = along[i];
        if (within) {
            const auto part = partWithin(points[i - 1], points[i], area);
            if (!part)
                continue;
            from = along[i - 1] + part->first * length;
            to = along[i - 1] + part->second * length;
        }
        qint64 first = qint64(std::floor(from / period));
        if (double(first) * period + on < from)
            ++first;
        if (!wanted.empty())
            first = std::max(first, wanted.back() + 1);
        for (qint64 k = first; double(k) * period <= to && double(k) * period < total; ++k)
            wanted.push_back(k);
    }

    // The point at distance s, on the segment that starts at or before it.
    const auto pointAt = [&](double s, size_t segment) {
        const double length = along[segment + 1] - along[segment];
        if (!(length > 0))
            return points[segment];
        return QLineF(points[segment], points[segment + 1]).pointAt((s - along[segment]) / length);
    };
    dashes.reserve(qsizetype(wanted.size()));
    for (qint64 k : wanted) {
        const double start = double(k) * period;
        const double end = std::min(start + on, total);
        size_t segment = size_t(std::upper_bound(along.begin(), along.end(), start) - along.begin());
        segment = std::min(segment == 0 ? 0 : segment - 1, points.size() - 2);
        QPolygonF dash { pointAt(start, segment) };
        // Round every corner the dash reaches, then stop on the segment that holds its end.
        while (segment + 2 < points.size() && along[segment + 1] < end) {
            ++segment;
            if (points[segment] != dash.constLast())
                dash.append(points[segment]);
        }
        dash.append(pointAt(end, segment));
        dashes.append(std::move(dash));
    }
    return dashes;
}

} // namespace ContourDashes
