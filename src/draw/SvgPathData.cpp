/*
 * Turns SVG path data into a QPainterPath. Reader splits the string into command letters, numbers
 * and arc flags, skipping spaces and commas. parse tracks the current point, the subpath start and
 * the last control point, and appends each command's segments; arcTo turns elliptical arcs into
 * cubics. Parsing stops at the first malformed or unknown piece and returns the path built so far.
 */
#include "draw/SvgPathData.h"

#include <QtMath>

#include <cmath>
#include <optional>

namespace SvgPathData {

namespace {

// Reads numbers and command letters from the path data one at a time.
class Reader
{
public:
    explicit Reader(QStringView data)
        : m_data(data)
    {
    }

    bool atEnd()
    {
        skipSeparators();
        return m_at >= m_data.size();
    }

    // The next command letter, if the next token is one.
    std::optional<QChar> command()
    {
        skipSeparators();
        // Any letter is taken as a command here; parse stops at a letter it does not handle.
        if (m_at < m_data.size() && m_data[m_at].isLetter())
            return m_data[m_at++];
        return std::nullopt;
    }

    bool nextIsNumber()
    {
        skipSeparators();
        if (m_at >= m_data.size())
            return false;
        const QChar c = m_data[m_at];
        // Only the first character is checked, so a lone '-' passes here and then fails in
        // number().
        return c.isDigit() || c == u'-' || c == u'+' || c == u'.';
    }

    // Needs a digit on at least one side of the point, so '.5' and '5.' read but '.' does not, and
    // '1.5.5' reads as 1.5 then .5. The position moves only when a number is read.
    std::optional<double> number()
    {
        skipSeparators();
        qsizetype end = m_at;
        if (end < m_data.size() && (m_data[end] == u'-' || m_data[end] == u'+'))
            ++end;
        bool digits = false;
        while (end < m_data.size() && m_data[end].isDigit())
            ++end, digits = true;
        if (end < m_data.size() && m_data[end] == u'.') {
            ++end;
            while (end < m_data.size() && m_data[end].isDigit())
                ++end, digits = true;
        }
        if (!digits)
            return std::nullopt;
        // The exponent is taken only when a digit follows it, so '2e' reads 2 and leaves the 'e'
        // behind.
        if (end < m_data.size() && (m_data[end] == u'e' || m_data[end] == u'E')) {
            qsizetype exponent = end + 1;
            if (exponent < m_data.size() && (m_data[exponent] == u'-' || m_data[exponent] == u'+'))
                ++exponent;
            if (exponent < m_data.size() && m_data[exponent].isDigit()) {
                end = exponent;
                while (end < m_data.size() && m_data[end].isDigit())
                    ++end;
            }
        }
        bool ok = false;
        const double value = m_data.sliced(m_at, end - m_at).toDouble(&ok);
        if (!ok)
            return std::nullopt;
        m_at = end;
        return value;
    }

    // An arc flag: a single 0 or 1, which may stand right before the next number ("a2 2 0 011 1").
    std::optional<bool> flag()
    {
        skipSeparators();
        // One character per flag, so '011' yields flags 0 and 1 and leaves '1' for the number.
        if (m_at < m_data.size() && (m_data[m_at] == u'0' || m_data[m_at] == u'1'))
            return m_data[m_at++] == u'1';
        return std::nullopt;
    }

private:
    void skipSeparators()
    {
        while (m_at < m_data.size() && (m_data[m_at].isSpace() || m_data[m_at] == u','))
            ++m_at;
    }

    QStringView m_data;
    qsizetype m_at = 0;
};

// Appends an elliptical arc from the path's current point to `to` as cubic curves (the
// endpoint parametrisation of the SVG arc, converted to its centre form).
void arcTo(QPainterPath &path, double rx, double ry, double rotationDegrees, bool large, bool sweep, QPointF to)
{
    const QPointF from = path.currentPosition();
    rx = std::abs(rx);
    ry = std::abs(ry);
    // Equal endpoints draw nothing, and a zero radius turns the arc into a straight line.
    if (from == to)
        return;
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const double phi = qDegreesToRadians(rotationDegrees);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (from.x() - to.x()) / 2;
    const double dy = (from.y() - to.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach are scaled up just enough.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // With radius 1 from (0,0) to (4,0), x1 = -2 and lambda = 4, so both radii double to 2 and the
    // arc becomes a half circle.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // Clamped at zero because after scaling the numerator can round slightly below it. The
    // denominator is zero only when both ends meet, which already returned above.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Equal flags take the negative sign, choosing the other of the two centres that fit the
    // chord.
    if (large == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const QPointF centre(
        cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2, sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2);
    const auto angle
        = [](double ux, double uy, double vx, double vy) { return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy); };
    // These angles are in the ellipse's unit-circle frame, from atan2 of the cross and dot
    // products, so each lies between -pi and pi.
    const double start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double extent = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // A full turn is added or removed so that the extent is negative without sweep and positive
    // with it.
    if (!sweep && extent > 0)
        extent -= 2 * M_PI;
    else if (sweep && extent < 0)
        extent += 2 * M_PI;

    const auto pointAt = [&](double t) {
        const double x = rx * std::cos(t);
        const double y = ry * std::sin(t);
        return centre + QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y);
    };
    const auto tangentAt = [&](double t) {
        const double x = -rx * std::sin(t);
        const double y = ry * std::cos(t);
        return QPointF(cosPhi * x - sinPhi * y, sinPhi * x + cosPhi * y);
    };
    // Each cubic covers at most a quarter turn. The 1e-9 keeps an extent of exactly pi/2 at one
    // segment despite rounding, and pi gives two.
    const int segments = std::max(1, int(std::ceil(std::abs(extent) / (M_PI / 2) - 1e-9)));
    const double step = extent / segments;
    // The usual cubic handle length for an arc of angle step, applied along the ellipse's tangent
    // at each end; a quarter turn gives about 0.5523.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    for (int i = 0; i < segments; ++i) {
        const double t0 = start + i * step;
        const double t1 = t0 + step;
        // The last segment ends exactly at to, so rounding in pointAt leaves no gap.
        const QPointF end = i + 1 == segments ? to : pointAt(t1);
        path.cubicTo(pointAt(t0) + handle * tangentAt(t0), pointAt(t1) - handle * tangentAt(t1), end);
    }
}

} // namespace

QPainterPath parse(QStringView data)
{
    QPainterPath path;
    Reader in(data);
    QPointF current;
    QPointF subpathStart;
    QPointF lastControl; // of the previous curve, for the smooth forms
    QChar previous;
    QChar command; // null until the first command, and after a close, which takes no numbers
    while (!in.atEnd()) {
        // With no new letter, the previous command repeats on the next numbers, so 'L1 2 3 4'
        // draws two lines.
        if (const std::optional<QChar> next = in.command())
            command = *next;
        else if (command.isNull() || !in.nextIsNumber())
            break; // numbers without a command, or a stray character
        const QChar c = command;
        const bool relative = c.isLower();
        // Relative commands add every coordinate of this segment, control points included, to the
        // point where the segment starts.
        const QPointF origin = relative ? current : QPointF();
        const auto point = [&]() -> std::optional<QPointF> {
            const std::optional<double> x = in.number();
            const std::optional<double> y = x ? in.number() : std::nullopt;
            return y ? std::optional<QPointF>(origin + QPointF(*x, *y)) : std::nullopt;
        };
        const QChar upper = c.toUpper();
        QPointF control = current;
        if (upper == u'Z') {
            // After Z the current point returns to the subpath's start. The null command makes any
            // bare numbers that follow end the parse.
            path.closeSubpath();
            current = subpathStart;
            previous = upper;
            command = QChar();
            continue;
        }
        if (upper == u'M') {
            const std::optional<QPointF> p = point();
            if (!p)
                break;
            path.moveTo(*p);
            current = subpathStart = *p;
            command = relative ? QChar(u'l') : QChar(u'L'); // further pairs are lines
        } else if (upper == u'L') {
            const std::optional<QPointF> p = point();
            if (!p)
                break;
            path.lineTo(*p);
            current = *p;
        } else if (upper == u'H' || upper == u'V') {
            const std::optional<double> v = in.number();
            if (!v)
                break;
            // H and V take one coordinate and keep the other from the current point.
            current = upper == u'H' ? QPointF(origin.x() + *v, current.y()) : QPointF(current.x(), origin.y() + *v);
            path.lineTo(current);
        } else if (upper == u'C' || upper == u'S') {
            const bool smooth = upper == u'S';
            // Right after a C or S, the previous control is mirrored through the current point:
            // (4,4) about (5,5) gives (6,6). Otherwise the current point itself is used.
            const QPointF reflected = (previous == u'C' || previous == u'S') ? 2 * current - lastControl : current;
            const std::optional<QPointF> c1 = smooth ? std::optional<QPointF>(reflected) : point();
            const std::optional<QPointF> c2 = c1 ? point() : std::nullopt;
            const std::optional<QPointF> p = c2 ? point() : std::nullopt;
            if (!p)
                break;
            path.cubicTo(*c1, *c2, *p);
            control = *c2;
            current = *p;
        } else if (upper == u'Q' || upper == u'T') {
            const bool smooth = upper == u'T';
            const QPointF reflected = (previous == u'Q' || previous == u'T') ? 2 * current - lastControl : current;
            const std::optional<QPointF> c1 = smooth ? std::optional<QPointF>(reflected) : point();
            const std::optional<QPointF> p = c1 ? point() : std::nullopt;
            if (!p)
                break;
            path.quadTo(*c1, *p);
            control = *c1;
            current = *p;
        } else if (upper == u'A') {
            const std::optional<double> rx = in.number();
            const std::optional<double> ry = rx ? in.number() : std::nullopt;
            const std::optional<double> rotation = ry ? in.number() : std::nullopt;
            const std::optional<bool> large = rotation ? in.flag() : std::nullopt;
            const std::optional<bool> sweep = large ? in.flag() : std::nullopt;
            const std::optional<QPointF> p = sweep ? point() : std::nullopt;
            // A missing number or flag ends the parse, keeping what was read so far.
            if (!p)
                break;
            arcTo(path, *rx, *ry, *rotation, *large, *sweep, *p);
            current = *p;
        } else {
            break; // a command this reader does not know
        }
        // Only curve commands set control; previous records the command for the mirroring check.
        lastControl = control;
        previous = upper;
    }
    return path;
}

} // namespace SvgPathData
