/*
 * Builds the name-to-glyph table once, on the first call to forName or isKnown. It starts with the
 * drawings here and then adds those from addControlGlyphs; after that the table stays constant.
 * Each SymbolGlyph pairs a path stroked as lines with a path that is filled, both in the 24-unit
 * box, and either may be empty. forName returns a reference into the table, or into a shared ring
 * for unknown names.
 */
#include "draw/SymbolGlyphs.h"

#include "draw/SymbolGlyphShapes.h"

#include <QHash>
#include <QPolygonF>
#include <QtMath>

namespace {

using namespace SymbolGlyphShapes;

// Draws one bar and one dot per mark, spread symmetrically about x = 12. Three marks step 7 apart
// from firstX = 12 - 7 = 5, giving x = 5, 12 and 19; two marks step 8 apart, giving x = 8 and 16.
SymbolGlyph exclamations(int count)
{
    SymbolGlyph g;
    const double step = count == 1 ? 0 : (count == 2 ? 8 : 7);
    const double firstX = 12 - step * (count - 1) / 2;
    for (int i = 0; i < count; ++i) {
        const double x = firstX + i * step;
        g.strokes.addPath(polyline({ { x, 4 }, { x, 14.5 } }));
        g.fills.addPath(circle({ x, 19.5 }, 1.7));
    }
    return g;
}

// Two 150-degree arcs of the 16-unit circle, each swept clockwise by the negative sweep, with a
// filled triangular head at the end of each.
SymbolGlyph circlePath()
{
    SymbolGlyph g;
    QPainterPath top;
    // Qt angles count anticlockwise from three o'clock, so this arc runs from 160 degrees over the
    // top to 10 degrees.
    top.arcMoveTo(4, 4, 16, 16, 160);
    top.arcTo(4, 4, 16, 16, 160, -150);
    QPainterPath bottom;
    bottom.arcMoveTo(4, 4, 16, 16, 340);
    bottom.arcTo(4, 4, 16, 16, 340, -150);
    g.strokes.addPath(top);
    g.strokes.addPath(bottom);
    const QPointF a = top.currentPosition();
    const QPointF b = bottom.currentPosition();
    QPainterPath heads;
    // Head offsets are taken from each arc's end point: this head points down at the right, and
    // the other points up at the left.
    heads.addPolygon(QPolygonF { a + QPointF(-3.5, -1), a + QPointF(3.5, -1), a + QPointF(0, 4) });
    heads.addPolygon(QPolygonF { b + QPointF(-3.5, 1), b + QPointF(3.5, 1), b + QPointF(0, -4) });
    g.fills = heads;
    return g;
}

// Two rounded rectangles that overlap from x 10.5 to 13.5, turned 45 degrees about the box centre
// (12, 12).
SymbolGlyph link()
{
    SymbolGlyph g;
    QTransform turn;
    turn.translate(12, 12);
    turn.rotate(-45);
    turn.translate(-12, -12);
    QPainterPath links;
    links.addRoundedRect(QRectF(2.5, 9, 11, 6), 3, 3);
    links.addRoundedRect(QRectF(10.5, 9, 11, 6), 3, 3);
    g.strokes = turn.map(links);
    return g;
}

SymbolGlyph noteText()
{
    SymbolGlyph g;
    g.strokes.addRoundedRect(QRectF(4, 3, 16, 18), 2.5, 2.5);
    g.strokes.addPath(polyline({ { 8, 8.5 }, { 16, 8.5 } }));
    g.strokes.addPath(polyline({ { 8, 12.5 }, { 16, 12.5 } }));
    g.strokes.addPath(polyline({ { 8, 16.5 }, { 13, 16.5 } }));
    return g;
}

SymbolGlyph photo()
{
    SymbolGlyph g;
    g.strokes.addRoundedRect(QRectF(3, 5, 18, 14), 2.5, 2.5);
    g.strokes.addPath(polyline({ { 3.5, 17 }, { 9, 11.5 }, { 13, 15.5 }, { 15.5, 13 }, { 20.5, 18 } }));
    g.fills.addPath(circle({ 15.5, 9.5 }, 1.8));
    return g;
}

SymbolGlyph sparkles()
{
    SymbolGlyph g;
    g.fills.addPath(star({ 10, 13 }, 9, 2.2, 4, 0));
    g.fills.addPath(star({ 19, 5 }, 4.5, 1.1, 4, 0));
    g.fills.addPath(star({ 19, 19 }, 3.2, 0.9, 4, 0));
    return g;
}

// A closed outline that starts and ends at the bottom point (12, 20.5), shared by the stroked and
// the filled heart.
QPainterPath heartShape()
{
    QPainterPath path;
    path.moveTo(12, 20.5);
    path.cubicTo(4, 14.5, 2.5, 11, 2.5, 8);
    path.cubicTo(2.5, 5, 5, 3, 7.5, 3);
    path.cubicTo(9.5, 3, 11, 4, 12, 6);
    path.cubicTo(13, 4, 14.5, 3, 16.5, 3);
    path.cubicTo(19, 3, 21.5, 5, 21.5, 8);
    path.cubicTo(21.5, 11, 20, 14.5, 12, 20.5);
    path.closeSubpath();
    return path;
}

SymbolGlyph lightbulb()
{
    SymbolGlyph g;
    QPainterPath bulb;
    bulb.moveTo(9, 16);
    bulb.cubicTo(9, 13.5, 5.5, 12, 5.5, 8.5);
    bulb.cubicTo(5.5, 5, 8.5, 2.5, 12, 2.5);
    bulb.cubicTo(15.5, 2.5, 18.5, 5, 18.5, 8.5);
    bulb.cubicTo(18.5, 12, 15, 13.5, 15, 16);
    bulb.closeSubpath();
    g.strokes.addPath(bulb);
    g.strokes.addPath(polyline({ { 9.5, 19 }, { 14.5, 19 } }));
    g.strokes.addPath(polyline({ { 10.5, 21.5 }, { 13.5, 21.5 } }));
    return g;
}

QPainterPath flagShape()
{
    QPainterPath path;
    path.moveTo(6, 3.5);
    path.lineTo(19, 3.5);
    path.lineTo(16, 8.5);
    path.lineTo(19, 13.5);
    path.lineTo(6, 13.5);
    path.closeSubpath();
    return path;
}

QPainterPath boltShape()
{
    QPainterPath path;
    path.addPolygon(
        QPolygonF { { 14, 2 }, { 5, 13.5 }, { 11.5, 13.5 }, { 10, 22 }, { 19, 10.5 }, { 12.5, 10.5 }, { 14, 2 } });
    path.closeSubpath();
    return path;
}

// Vertices sit at 22.5 + 45 i degrees with radius 10, so the edges lie flat along the top, bottom
// and sides.
QPainterPath octagon()
{
    QPolygonF polygon;
    for (int i = 0; i < 8; ++i) {
        const double a = qDegreesToRadians(22.5 + 45.0 * i);
        polygon << QPointF(12 + 10 * std::cos(a), 12 + 10 * std::sin(a));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

// Inserts the drawings defined in this file, then hands the table to addControlGlyphs, whose add
// asserts that each name is new. Keeping that call last lets the assertion also catch names
// already used here.
QHash<QString, SymbolGlyph> buildGlyphs()
{
    QHash<QString, SymbolGlyph> glyphs;
    // Aggregate order is strokes then fills, so each lambda puts the path on one side and leaves
    // the other empty.
    auto strokeOnly = [](QPainterPath p) { return SymbolGlyph { std::move(p), {} }; };
    auto fillOnly = [](QPainterPath p) { return SymbolGlyph { {}, std::move(p) }; };

    QPainterPath plus = polyline({ { 12, 4.5 }, { 12, 19.5 } });
    plus.addPath(polyline({ { 4.5, 12 }, { 19.5, 12 } }));
    glyphs.insert(QStringLiteral("plus"), strokeOnly(plus));
    glyphs.insert(QStringLiteral("chevron.right"), strokeOnly(polyline({ { 9, 4.5 }, { 16.5, 12 }, { 9, 19.5 } })));
    glyphs.insert(QStringLiteral("chevron.down"), strokeOnly(polyline({ { 4.5, 9 }, { 12, 16.5 }, { 19.5, 9 } })));
    glyphs.insert(QStringLiteral("exclamationmark"), exclamations(1));
    glyphs.insert(QStringLiteral("exclamationmark.2"), exclamations(2));
    glyphs.insert(QStringLiteral("exclamationmark.3"), exclamations(3));
    const QPainterPath tick = polyline({ { 7, 12.5 }, { 10.5, 16 }, { 17, 8.5 } });
    glyphs.insert(QStringLiteral("checkmark"), strokeOnly(tick));
    // Cuts a 2.6-wide tick out of a filled disc of radius 10.5. The cross below is reused the same
    // way for the octagon and circle variants.
    glyphs.insert(QStringLiteral("checkmark.circle.fill"), fillOnly(cutOut(circle({ 12, 12 }, 10.5), tick, 2.6)));
    QPainterPath cross = polyline({ { 8, 8 }, { 16, 16 } });
    cross.addPath(polyline({ { 16, 8 }, { 8, 16 } }));
    glyphs.insert(QStringLiteral("xmark"), strokeOnly(cross));
    glyphs.insert(QStringLiteral("xmark.octagon.fill"), fillOnly(cutOut(octagon(), cross, 2.6)));
    glyphs.insert(QStringLiteral("xmark.circle.fill"), fillOnly(cutOut(circle({ 12, 12 }, 10.5), cross, 2.6)));
    glyphs.insert(QStringLiteral("chevron.up"), strokeOnly(polyline({ { 4.5, 15 }, { 12, 7.5 }, { 19.5, 15 } })));
    {
        QPainterPath glass;
        glass.addEllipse(QPointF(10, 10), 6.5, 6.5);
        glass.addPath(polyline({ { 14.8, 14.8 }, { 20.5, 20.5 } }));
        glyphs.insert(QStringLiteral("magnifyingglass"), strokeOnly(glass));
        QPainterPath branch = polyline({ { 12, 21 }, { 12, 11 } });
        branch.addPath(polyline({ { 5, 4 }, { 5, 7 }, { 12, 11 }, { 19, 7 }, { 19, 4 } }));
        glyphs.insert(QStringLiteral("arrow.triangle.branch"), strokeOnly(branch));
        QPainterPath bars;
        bars.addRect(QRectF(4, 13, 4, 8));
        bars.addRect(QRectF(10, 8, 4, 13));
        bars.addRect(QRectF(16, 3, 4, 18));
        glyphs.insert(QStringLiteral("chart.bar"), fillOnly(bars));
        QPainterPath quote = polyline({ { 4, 6 }, { 20, 6 } });
        quote.addPath(polyline({ { 4, 12 }, { 20, 12 } }));
        quote.addPath(polyline({ { 4, 18 }, { 14, 18 } }));
        glyphs.insert(QStringLiteral("text.quote"), strokeOnly(quote));
    }
    glyphs.insert(QStringLiteral("arrow.triangle.2.circlepath"), circlePath());
    glyphs.insert(QStringLiteral("sparkles"), sparkles());
    glyphs.insert(QStringLiteral("link"), link());
    glyphs.insert(QStringLiteral("note.text"), noteText());
    glyphs.insert(QStringLiteral("photo"), photo());
    glyphs.insert(QStringLiteral("star"), strokeOnly(star({ 12, 12.5 }, 10, 4.2, 5, 0)));
    glyphs.insert(QStringLiteral("star.fill"), fillOnly(star({ 12, 12.5 }, 10, 4.2, 5, 0)));
    glyphs.insert(QStringLiteral("heart"), strokeOnly(heartShape()));
    glyphs.insert(QStringLiteral("heart.fill"), fillOnly(heartShape()));
    QPainterPath flag = flagShape();
    flag.addPath(polyline({ { 6, 3.5 }, { 6, 21 } }));
    glyphs.insert(QStringLiteral("flag"), strokeOnly(flag));
    // The pole stays a stroke while the pennant is filled, so this one glyph uses both paths.
    glyphs.insert(QStringLiteral("flag.fill"), SymbolGlyph { polyline({ { 6, 3.5 }, { 6, 21 } }), flagShape() });
    glyphs.insert(QStringLiteral("lightbulb"), lightbulb());
    glyphs.insert(QStringLiteral("bolt"), strokeOnly(boltShape()));
    glyphs.insert(QStringLiteral("bolt.fill"), fillOnly(boltShape()));
    addControlGlyphs(glyphs);
    return glyphs;
}

const QHash<QString, SymbolGlyph> &glyphTable()
{
    // A function-local static is built on first use, and C++ runs that first initialisation once
    // even with concurrent callers.
    static const QHash<QString, SymbolGlyph> table = buildGlyphs();
    return table;
}

} // namespace

const SymbolGlyph &SymbolGlyph::forName(const QString &symbolName)
{
    // Fallback drawing: a stroked circle of radius 7 with no fills.
    static const SymbolGlyph ring { circle({ 12, 12 }, 7), {} };
    const auto &table = glyphTable();
    const auto it = table.constFind(symbolName);
    // The returned reference stays valid, since both the table and the ring are static.
    return it == table.cend() ? ring : *it;
}

// Unlike forName, this tells apart the names that would only get the fallback ring.
bool SymbolGlyph::isKnown(const QString &symbolName)
{
    return glyphTable().contains(symbolName);
}
