/*
 * Plain arithmetic for the canvas: the map between canvas and view points (view = canvas × zoom +
 * offset), rectangle tests with half-open edges, the tree edge's cubic Bézier and distances to it,
 * rubber-band selection, gesture thresholds and transform blending. selectInRect ties these
 * together: it maps each topic centre into the view, and samples each edge's curve with edgeCurve
 * and cubicPoint before testing the samples against the band.
 */
#include "canvas/CanvasGeometry.h"

#include "draw/EdgeCurve.h"

#include <QLineF>

#include <algorithm>
#include <cmath>

namespace CanvasGeometry {

QPointF toView(QPointF p, const Transform &t)
{
    return { p.x() * t.zoom + t.offset.width, p.y() * t.zoom + t.offset.height };
}

QPointF toCanvas(QPointF v, const Transform &t)
{
    // Inverse of toView, so zoom must not be 0; with zoom 2 and offset (10, 20), view point (30,
    // 60) gives canvas point (10, 20).
    return { (v.x() - t.offset.width) / t.zoom, (v.y() - t.offset.height) / t.zoom };
}

QRectF toView(const QRectF &r, const Transform &t)
{
    // Mapping two corners is enough because the transform only scales and shifts, with no
    // rotation.
    return QRectF(toView(r.topLeft(), t), toView(r.bottomRight(), t));
}

QRectF toCanvas(const QRectF &r, const Transform &t)
{
    return QRectF(toCanvas(r.topLeft(), t), toCanvas(r.bottomRight(), t));
}

QRectF rectBetween(QPointF a, QPointF b)
{
    const double x = std::min(a.x(), b.x());
    const double y = std::min(a.y(), b.y());
    return QRectF(x, y, std::max(a.x(), b.x()) - x, std::max(a.y(), b.y()) - y);
}

bool rectContains(const QRectF &r, QPointF p)
{
    // The negated comparisons also reject a NaN width or height, so a band without area selects
    // nothing.
    if (!(r.width() > 0) || !(r.height() > 0))
        return false;
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

std::array<QPointF, 4> edgeCurve(Point from, Point to, const std::optional<Point> &bend)
{
    const auto [c1, c2] = EdgeCurve::controlPoints(from, to, bend);
    return { from.toQPointF(), c1.toQPointF(), c2.toQPointF(), to.toQPointF() };
}

QPointF cubicPoint(const std::array<QPointF, 4> &c, double t)
{
    const double u = 1 - t;
    // Bernstein form of the cubic Bézier: t = 0 gives c[0], t = 1 gives c[3], and t = 0.5 gives
    // (c0 + 3·c1 + 3·c2 + c3) / 8.
    return u * u * u * c[0] + 3 * u * u * t * c[1] + 3 * u * t * t * c[2] + t * t * t * c[3];
}

namespace {

double distanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    // Projects p onto the segment and clamps to its ends; a zero-length segment falls back to the
    // distance from a.
    const double t = len2 > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / len2, 0.0, 1.0) : 0.0;
    return QLineF(p, a + t * ab).length();
}

} // namespace

double distanceToCubic(const std::array<QPointF, 4> &curve, QPointF p, int samples)
{
    double best = std::numeric_limits<double>::infinity();
    QPointF previous = curve[0];
    // Straight pieces between samples, so the result can slightly exceed the true distance; with
    // 32 samples there are 32 pieces from t = 0 to t = 1, and 0 samples leaves the loop empty and
    // returns infinity.
    for (int j = 1; j <= samples; ++j) {
        const QPointF next = cubicPoint(curve, double(j) / samples);
        best = std::min(best, distanceToSegment(p, previous, next));
        previous = next;
    }
    return best;
}

RectSelection selectInRect(const MindMap &map, const std::function<std::optional<Point>(const QUuid &)> &positionOf,
    const QRectF &viewRect, const Transform &t, const QList<qsizetype> *nodeRows, const QList<qsizetype> *edgeRows)
{
    RectSelection out;
    const qsizetype nodeCount = nodeRows ? nodeRows->size() : map.nodes.size();
    for (qsizetype k = 0; k < nodeCount; ++k) {
        const Node &n = map.nodes.at(nodeRows ? nodeRows->at(k) : k);
        if (rectContains(viewRect, toView(n.position.toQPointF(), t)))
            out.nodes.insert(n.id);
    }
    const qsizetype edgeCount = edgeRows ? edgeRows->size() : map.edges.size();
    for (qsizetype k = 0; k < edgeCount; ++k) {
        const Edge &e = map.edges.at(edgeRows ? edgeRows->at(k) : k);
        const std::optional<Point> from = positionOf(e.from);
        // The second lookup is skipped when the first end is missing.
        const std::optional<Point> to = from ? positionOf(e.to) : std::nullopt;
        if (!from || !to)
            continue;
        const auto curve = edgeCurve(*from, *to, e.controlPointOffset);
        for (int j = 0; j < rubberBandEdgeSamples; ++j) {
            // Dividing by 20 spreads the 21 samples from s = 0 to s = 1 in steps of 0.05, both
            // ends included, and the first sample inside the band selects the edge.
            const double s = double(j) / (rubberBandEdgeSamples - 1);
            if (rectContains(viewRect, toView(cubicPoint(curve, s), t))) {
                out.edges.insert(e.id);
                break;
            }
        }
    }
    return out;
}

bool dragStarted(QPointF translation, double threshold)
{
    return std::hypot(translation.x(), translation.y()) >= threshold;
}

bool dragMoves(QPointF translation, double threshold)
{
    // Both measure Euclidean length: a 3-by-4 translation is 5 long, which starts a drag at
    // threshold 5 (≥) but does not move with threshold 5 (>).
    return std::hypot(translation.x(), translation.y()) > threshold;
}

bool isDoubleTap(const QUuid &lastTapNode, quint64 lastPressMs, const QUuid &node, quint64 pressMs, bool presenting)
{
    // A later press with a smaller time is rejected rather than letting the unsigned difference
    // wrap; presses at 1000 and 1300 ms give 300 < 350, a double tap.
    return !presenting && !node.isNull() && lastTapNode == node && lastPressMs != 0 && pressMs >= lastPressMs
        && pressMs - lastPressMs < doubleTapIntervalMs;
}

Point viewCentre(QSizeF viewSize)
{
    return Point(viewSize.width() * 0.5, viewSize.height() * 0.5);
}

Transform blend(const Transform &a, const Transform &b, double f)
{
    const auto mix = [f](double x, double y) { return x + (y - x) * f; };
    // Each component is interpolated linearly: f = 0.5 between zoom 1 and zoom 3 gives zoom 2.
    return { mix(a.zoom, b.zoom), Size(mix(a.offset.width, b.offset.width), mix(a.offset.height, b.offset.height)) };
}

} // namespace CanvasGeometry
