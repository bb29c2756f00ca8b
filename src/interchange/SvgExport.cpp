/*
 * Builds a standalone SVG document as one string: a header sized from the bounds, a background
 * rectangle filling the viewport, the arrowhead marker, one line per edge, then one rounded box
 * with its title per topic. Lines are written before boxes so each box is painted over its line
 * ends. Every coordinate is shifted by the bounds' origin so the drawing starts at (0, 0); colours
 * pass through svgSafeColor and titles through XmlText::escaped.
 */
#include "interchange/SvgExport.h"

#include "interchange/XmlText.h"

#include <QHash>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double boxWidth = 120;
constexpr double boxHeight = 60;
constexpr double autoMargin = 100;

// The lines name this marker. Its tip is drawn 62 units before the line's end, just outside
// the target's box (half its width plus the border), because the boxes are drawn over the
// line ends. It takes the line's colour where the viewer knows context-stroke, else black.
constexpr QLatin1StringView arrowheadDefs("  <defs>\n"
                                          "    <marker id=\"arrowhead\" viewBox=\"0 0 12 8\" refX=\"74\" refY=\"4\"\n"
                                          "            markerWidth=\"12\" markerHeight=\"8\"\n"
                                          "            markerUnits=\"userSpaceOnUse\" orient=\"auto\">\n"
                                          "      <path d=\"M0,0 L12,4 L0,8 Z\" fill=\"context-stroke\"/>\n"
                                          "    </marker>\n"
                                          "  </defs>\n");

bool isHexDigit(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QString header(const Rect &b)
{
    // Width and height are truncated whole numbers, and the viewBox repeats them, so user units
    // map one to one onto the drawing's size.
    const QString w = svgSize(b.size.width);
    const QString h = svgSize(b.size.height);
    QString out = QLatin1StringView("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\"\n     width=\"");
    out += w + QLatin1StringView("\"\n     height=\"") + h;
    out += QLatin1StringView("\"\n     viewBox=\"0 0 ") + w + u' ' + h + QLatin1StringView("\">\n");
    return out;
}

} // namespace

QString svgNumber(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0.0");
    // Without a precision, fixed to_chars gives the shortest text that reads back to the same
    // double; even the longest such text, for a tiny subnormal, stays well under 400 characters.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString out = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!out.contains(u'.'))
        out += QLatin1StringView(".0");
    return out;
}

QString svgSize(double value)
{
    if (std::isnan(value))
        return QStringLiteral("0");
    // 2^63 is exact as a double, and anything at or beyond it either way would overflow the qint64
    // conversion, so those values, infinities included, saturate; inside the range 1023.9 gives
    // "1023" and -0.5 gives "0".
    constexpr double limit = 9223372036854775808.0; // 2^63
    if (value >= limit)
        return QString::number(std::numeric_limits<qint64>::max());
    if (value <= -limit)
        return QString::number(std::numeric_limits<qint64>::min());
    return QString::number(qint64(std::trunc(value)));
}

QString svgSafeColor(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Exactly seven characters after trimming: " #A1b2C3 " passes as "#A1b2C3", while "#abc",
    // "red" or "#12345g" become the grey.
    if (trimmed.size() == 7 && trimmed.startsWith(u'#') && std::all_of(trimmed.begin() + 1, trimmed.end(), isHexDigit))
        return trimmed;
    return QStringLiteral("#808080");
}

Rect svgAutoBounds(const MindMap &map)
{
    if (map.nodes.isEmpty())
        return Rect(0, 0, 800, 600);
    // Only topic centres are measured; the margin of 100 on each side is what leaves room for the
    // 120 by 60 boxes. A single topic at (50, 20) gives the rect (-50, -80, 200, 200).
    const Point first = map.nodes.first().position;
    double minX = first.x, maxX = first.x, minY = first.y, maxY = first.y;
    for (const Node &node : map.nodes) {
        minX = std::min(minX, node.position.x);
        maxX = std::max(maxX, node.position.x);
        minY = std::min(minY, node.position.y);
        maxY = std::max(maxY, node.position.y);
    }
    return Rect(minX - autoMargin, minY - autoMargin, maxX - minX + 2 * autoMargin, maxY - minY + 2 * autoMargin);
}

QString svgEdgeLine(const Node &from, const Node &to, const EdgeStyle &style, Point origin)
{
    const Point a = from.position - origin;
    const Point b = to.position - origin;
    QString out = QLatin1StringView("  <line x1=\"") + svgNumber(a.x) + QLatin1StringView("\" y1=\"") + svgNumber(a.y);
    out += QLatin1StringView("\"\n        x2=\"") + svgNumber(b.x) + QLatin1StringView("\" y2=\"") + svgNumber(b.y);
    out += QLatin1StringView("\"\n        stroke=\"") + svgSafeColor(style.color);
    // Only the taper's start width becomes the stroke width; the line itself is drawn without a
    // taper.
    out += QLatin1StringView("\"\n        stroke-width=\"") + svgNumber(style.taper.startWidth);
    out += QLatin1StringView("\"\n        marker-end=\"url(#arrowhead)\"/>\n");
    return out;
}

QString svgNodeGroup(const Node &topic, Point origin)
{
    const Point c = topic.position - origin;
    // The box is centred on the topic's position, its corner half the box size up and left of it;
    // the title sits at that centre with middle anchoring on both axes.
    QString out = QLatin1StringView("  <g>\n    <rect x=\"") + svgNumber(c.x - boxWidth / 2);
    out += QLatin1StringView("\" y=\"") + svgNumber(c.y - boxHeight / 2);
    out += QLatin1StringView("\"\n          width=\"") + svgNumber(boxWidth);
    out += QLatin1StringView("\" height=\"") + svgNumber(boxHeight);
    out += QLatin1StringView("\"\n          rx=\"8\"\n          fill=\"") + svgSafeColor(topic.style.fill);
    out += QLatin1StringView("\"\n          stroke=\"") + svgSafeColor(topic.style.stroke);
    out += QLatin1StringView("\"\n          stroke-width=\"2\"/>\n    <text x=\"") + svgNumber(c.x);
    out += QLatin1StringView("\" y=\"") + svgNumber(c.y);
    out += QLatin1StringView("\"\n          text-anchor=\"middle\"\n          dominant-baseline=\"middle\"\n"
                             "          font-size=\"14\"\n          fill=\"#000000\">");
    out += XmlText::escaped(topic.title) + QLatin1StringView("</text>\n  </g>\n");
    return out;
}

QString exportSVG(const MindMap &map, std::optional<Rect> bounds)
{
    const Rect b = bounds ? *bounds : svgAutoBounds(map);
    QString out = header(b);
    out += QLatin1StringView("  <rect width=\"100%\" height=\"100%\" fill=\"") + svgSafeColor(map.canvas.background);
    out += QLatin1StringView("\"/>\n");
    out += arrowheadDefs;

    // Maps each id to its first topic only, so when ids repeat, edges attach to the earliest topic
    // with that id while every topic still gets its own box.
    QHash<QUuid, qsizetype> firstIndex;
    firstIndex.reserve(map.nodes.size());
    for (qsizetype i = 0; i < map.nodes.size(); ++i)
        if (!firstIndex.contains(map.nodes.at(i).id))
            firstIndex.insert(map.nodes.at(i).id, i);
    for (const Edge &edge : map.edges) {
        const auto from = firstIndex.constFind(edge.from);
        const auto to = firstIndex.constFind(edge.to);
        // Edges naming an id that no topic has are left out rather than failing the export.
        if (from != firstIndex.cend() && to != firstIndex.cend())
            out += svgEdgeLine(map.nodes.at(*from), map.nodes.at(*to), edge.style, b.origin);
    }
    for (const Node &node : map.nodes)
        out += svgNodeGroup(node, b.origin);
    out += QLatin1StringView("</svg>");
    return out;
}
