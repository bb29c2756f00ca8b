// The drawings of the symbols on Corvanta's own controls: toolbar, side panels, forms, settings.

#include "draw/SymbolGlyphShapes.h"

#include <QPainterPathStroker>
#include <QTransform>
#include <QtMath>

#include <cmath>
#include <functional>
#include <numbers>

namespace SymbolGlyphShapes {

namespace {

// A single segment, built as a two-point polyline.
QPainterPath line(QPointF a, QPointF b)
{
    return polyline({ a, b });
}

// An arrow from a to b with a head at b.
QPainterPath arrow(QPointF a, QPointF b, double head = 4.5)
{
    QPainterPath p = line(a, b);
    // This is the heading from a to b. The two barbs sit at this angle plus 180 degrees, turned 45
    // degrees either way. For a = (12, 3) and b = (12, 16) the angle is 90 degrees, so the barbs
    // point at 225 and 315 degrees. With head 4.5 they end near (8.8, 12.8) and (15.2, 12.8).
    const double angle = std::atan2(b.y() - a.y(), b.x() - a.x());
    for (double side : { -1.0, 1.0 }) {
        const double t = angle + M_PI + side * M_PI / 4;
        // Each barb is its own subpath starting at b, so the stroker does not join it to the
        // shaft.
        p.moveTo(b);
        p.lineTo(b + QPointF(std::cos(t), std::sin(t)) * head);
    }
    return p;
}

// All bars of the alignment and distribution symbols share the 1.2 corner radius.
QPainterPath roundedBar(double x, double y, double w, double h)
{
    return roundedRect(QRectF(x, y, w, h), 1.2);
}

// A glyph with strokes only.
SymbolGlyph lines(QPainterPath strokes)
{
    return SymbolGlyph { std::move(strokes), {} };
}

SymbolGlyph filled(QPainterPath fills)
{
    return SymbolGlyph { {}, std::move(fills) };
}

// ---- editing and arranging

SymbolGlyph trash()
{
    // A lid, a handle, an open-topped tapering body and two ribs, all stroked.
    SymbolGlyph g;
    g.strokes = line({ 4, 6.5 }, { 20, 6.5 });
    g.strokes.addPath(polyline({ { 9.5, 6.5 }, { 9.5, 3.5 }, { 14.5, 3.5 }, { 14.5, 6.5 } }));
    g.strokes.addPath(polyline({ { 6, 6.5 }, { 7, 20.5 }, { 17, 20.5 }, { 18, 6.5 } }));
    g.strokes.addPath(line({ 10.2, 10 }, { 10.5, 17 }));
    g.strokes.addPath(line({ 13.8, 10 }, { 13.5, 17 }));
    return g;
}

// The photo is stroked, while the sun dot and the badge disc are fills.
SymbolGlyph photoBadgePlus()
{
    SymbolGlyph g;
    g.strokes.addRoundedRect(QRectF(2.5, 5, 15, 12.5), 2, 2);
    g.strokes.addPath(polyline({ { 3, 16 }, { 8, 11 }, { 11.5, 14 }, { 13.5, 12.5 }, { 17, 15.5 } }));
    g.fills = circle({ 13, 8.8 }, 1.4);
    QPainterPath plus = line({ 18.5, 15 }, { 18.5, 20 });
    plus.addPath(line({ 16, 17.5 }, { 21, 17.5 }));
    QPainterPathStroker s;
    s.setWidth(1.6);
    s.setCapStyle(Qt::RoundCap);
    // Cuts the plus, as a 1.6-wide round-capped stroke, out of a radius-5 disc centred at (18.5,
    // 17.5). The disc overlaps the photo's bottom-right corner.
    g.fills.addPath(circle({ 18.5, 17.5 }, 5).subtracted(s.createStroke(plus)));
    return g;
}

// A frame and a diagonal whose head is two lines meeting at (15.5, 8.5), all stroked.
SymbolGlyph arrowUpRightSquare()
{
    SymbolGlyph g;
    g.strokes.addRoundedRect(QRectF(3.5, 3.5, 17, 17), 4, 4);
    g.strokes.addPath(line({ 9, 15 }, { 15.5, 8.5 }));
    g.strokes.addPath(polyline({ { 10, 8.5 }, { 15.5, 8.5 }, { 15.5, 14 } }));
    return g;
}

// The handle of both paintbrush symbols.
QPainterPath brushHandle()
{
    // A closed four-sided slab from the top-right corner down to (10, 12) and (12.5, 14.5), where
    // both brush tips attach.
    QPainterPath handle;
    handle.moveTo(20.5, 2.5);
    handle.lineTo(22, 4);
    handle.lineTo(12.5, 14.5);
    handle.lineTo(10, 12);
    handle.closeSubpath();
    return handle;
}

SymbolGlyph paintbrushFill()
{
    QPainterPath bristles;
    bristles.moveTo(9, 13);
    bristles.lineTo(11.5, 15.5);
    bristles.cubicTo(11, 19.5, 7, 22, 2, 21.5);
    bristles.cubicTo(4, 19.5, 3.5, 14.5, 9, 13);
    // Uniting merges the handle and the bristles into one outline, so their overlap is filled once
    // rather than left as an odd-even hole.
    return filled(brushHandle().united(bristles));
}

// Two bars lined up on a guide line; horizontal alignments have vertical guides.
SymbolGlyph alignment(bool horizontal, int where /* -1 start, 0 centre, 1 end */)
{
    SymbolGlyph g;
    // The guide sits at 3.5, 12 or 20.5 for start, centre and end.
    const double guide = where < 0 ? 3.5 : (where > 0 ? 20.5 : 12);
    const auto bar = [&](double across, double length) {
        // Bars start 1.5 past a start guide, end 1.5 before an end guide, or centre on the middle
        // guide. For example, where = 1 with length 14 starts at 20.5 - 1.5 - 14 = 5 and reaches
        // 19.
        const double start = where < 0 ? guide + 1.5 : (where > 0 ? guide - 1.5 - length : guide - length / 2);
        return horizontal ? roundedBar(start, across, length, 5) : roundedBar(across, start, 5, length);
    };
    // A horizontal alignment gets a vertical guide from 2 to 22, and a vertical alignment gets a
    // horizontal one.
    g.strokes = horizontal ? line({ guide, 2 }, { guide, 22 }) : line({ 2, guide }, { 22, guide });
    // Two bars 5 thick, 14 and 9 long, at cross positions 5 and 14, united into one fill.
    g.fills = bar(5, 14).united(bar(14, 9));
    return g;
}

// Three bars at even steps with a guide through their centres.
SymbolGlyph distribution(bool horizontal)
{
    // Three bars 3.5 thick at 3, 10.5 and 18, each 7.5 apart, with lengths 12, 18 and 9 centred on
    // 12. Only fills are set.
    SymbolGlyph g;
    const double lengths[] = { 12, 18, 9 };
    for (int i = 0; i < 3; ++i) {
        const double at = 3 + i * 7.5;
        const double l = lengths[i];
        g.fills.addPath(horizontal ? roundedBar(at, 12 - l / 2, 3.5, l) : roundedBar(12 - l / 2, at, l, 3.5));
    }
    return g;
}

// ---- layouts

SymbolGlyph arrowToLine(bool down)
{
    // The arrow tip stops 4.5 short of the bar line, leaving a gap between them.
    SymbolGlyph g;
    if (down) {
        g.strokes = arrow({ 12, 3 }, { 12, 16 });
        g.strokes.addPath(line({ 4, 20.5 }, { 20, 20.5 }));
    } else {
        g.strokes = arrow({ 3, 12 }, { 16, 12 });
        g.strokes.addPath(line({ 20.5, 4 }, { 20.5, 20 }));
    }
    return g;
}

SymbolGlyph circleDotted()
{
    SymbolGlyph g;
    for (int i = 0; i < 12; ++i) {
        // Twelve dots 30 degrees apart on a radius-9 circle, each of radius 1.3.
        const double a = i * M_PI / 6;
        g.fills.addEllipse(QPointF(12 + 9 * std::cos(a), 12 + 9 * std::sin(a)), 1.3, 1.3);
    }
    return g;
}

SymbolGlyph arrowLeftAndRight()
{
    // Both arrows start at the centre and point out to x 3 and x 21.
    QPainterPath p = arrow({ 12, 12 }, { 21, 12 });
    p.addPath(arrow({ 12, 12 }, { 3, 12 }));
    return lines(p);
}

SymbolGlyph person3()
{
    // Each person is a head circle of radius 2.6 × scale plus a body. The body has a straight
    // bottom edge and a single cubic bulge on top between cx - w and cx + w.
    const auto person = [](double cx, double cy, double scale) {
        QPainterPath p = circle({ cx, cy }, 2.6 * scale);
        QPainterPath body;
        const double w = 4.6 * scale, top = cy + 3.6 * scale, h = 5.2 * scale;
        body.moveTo(cx - w, top + h);
        body.cubicTo(cx - w, top, cx + w, top, cx + w, top + h);
        body.closeSubpath();
        return p.united(body);
    };
    // Two people behind, one in front with a small gap around it.
    const QPainterPath back = person(5.5, 8, 0.8).united(person(18.5, 8, 0.8));
    const QPainterPath front = person(12, 9.5, 1.0);
    QPainterPathStroker gap;
    gap.setWidth(3);
    // The 3-wide stroke around the front person reaches 1.5 beyond it. Subtracting both from the
    // people behind leaves a gap, and the front person is then added back whole.
    return filled(back.subtracted(front.united(gap.createStroke(front))).united(front));
}

// ---- settings

// Outlines filled with the odd-even rule, so inner shapes cut holes.
QPainterPath gear()
{
    QPainterPath path;
    QPolygonF outline;
    const int teeth = 8;
    // 32 points, 11.25 degrees apart. Each tooth gets two points at the tip radius 10.5, then two
    // at the root radius 8. The half-step offset centres a tooth on 0 degrees.
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * std::numbers::pi * 2 / (teeth * 4);
        const double radius = (i % 4 < 2) ? 10.5 : 8.0;
        outline << QPointF(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
    }
    path.addPolygon(outline);
    path.closeSubpath();
    // Under QPainterPath's default odd-even fill, this inner circle becomes the axle hole.
    path.addEllipse(QPointF(12, 12), 3.5, 3.5);
    return path;
}

QPainterPath paintbrush()
{
    QPainterPath tip;
    tip.moveTo(9, 13);
    tip.cubicTo(5, 13, 5.5, 17.5, 3, 20.5);
    tip.cubicTo(7.5, 21, 11.5, 19.5, 11.5, 15.5);
    tip.closeSubpath();
    // The same handle as paintbrushFill with a different tip, united into one outline.
    return brushHandle().united(tip);
}

QPainterPath handTap()
{
    QPainterPath path;
    path.addRoundedRect(QRectF(9, 8, 4, 11), 2, 2);
    path.addRoundedRect(QRectF(7, 14, 12, 8), 3, 3);
    // simplified merges the finger and palm rectangles into one outline, so their overlap is not a
    // hole under odd-even filling.
    QPainterPath hand = path.simplified();
    QPainterPath rings;
    // Two concentric circles under odd-even filling fill only the band between radii 3.8 and 5.
    rings.addEllipse(QPointF(11, 6), 5, 5);
    rings.addEllipse(QPointF(11, 6), 3.8, 3.8);
    QPainterPath cut;
    cut.addRect(QRectF(0, 6, 24, 18));
    // Removing everything from y = 6 down keeps only the upper half of the band, as arcs above the
    // fingertip.
    return hand.united(rings.subtracted(cut));
}

QPainterPath minusCircle()
{
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 10, 10);
    // The bar is a hole because the path keeps the default odd-even fill, and 10.75 + 2.5 / 2 puts
    // its middle on y = 12.
    path.addRect(QRectF(6.5, 10.75, 11, 2.5));
    return path;
}

// ---- toolbar

SymbolGlyph sidebar(bool leading)
{
    // The divider sits at x 9 for the leading side or at 15 for the trailing side, and two 2-unit
    // marks sit in the narrow pane.
    const double divider = leading ? 9 : 15;
    const double marks = leading ? 5 : 17;
    QPainterPath p = roundedRect(QRectF(3, 4.5, 18, 15), 2.5);
    p.addPath(line({ divider, 4.5 }, { divider, 19.5 }));
    p.addPath(line({ marks, 8 }, { marks + 2, 8 }));
    p.addPath(line({ marks, 11 }, { marks + 2, 11 }));
    return lines(p);
}

// ---- navigation panels, written as SVG path data

// A sheet's outline with a bent corner, shared by the "square.and.arrow" symbols.
QPainterPath openBox()
{
    // Shared by square.and.arrow.down and square.and.arrow.up, which each add their own arrow.
    return svg("M8 9H6a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h12a2 2 0 0 0 2-2v-8a2 2 0 0 0-2-2h-2");
}

// Shared by command and command.circle.fill.
QPainterPath commandKey()
{
    return svg("M9 9V6a3 3 0 1 0-3 3h12a3 3 0 1 0-3-3v12a3 3 0 1 0 3-3H6a3 3 0 1 0 3 3z");
}

SymbolGlyph bubbles()
{
    QPainterPath p = svg("M4 3h9a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2H8l-4 3v-3a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z");
    p.addPath(svg("M18 8h2a2 2 0 0 1 2 2v5a2 2 0 0 1-2 2v3l-4-3h-5a2 2 0 0 1-2-2v-1"));
    p.addPath(svg("M5.5 7.5h6"));
    return lines(p);
}

SymbolGlyph bulletList(bool indented)
{
    // Indented: a full-width top line and two indented lines with bullets. Otherwise: three
    // bulleted lines.
    SymbolGlyph g;
    if (indented) {
        g.strokes = svg("M3 5h18M9 12h12M9 19h12");
        g.fills = circle({ 5, 12 }, 1.4);
        g.fills.addPath(circle({ 5, 19 }, 1.4));
    } else {
        g.strokes = svg("M9 6h12M9 12h12M9 18h12");
        for (double y : { 6.0, 12.0, 18.0 })
            g.fills.addPath(circle({ 4.5, y }, 1.5));
    }
    return g;
}

SymbolGlyph clipboard()
{
    QPainterPath p = svg("M9 4H7a2 2 0 0 0-2 2v13a2 2 0 0 0 2 2h10a2 2 0 0 0 2-2V6a2 2 0 0 0-2-2h-2");
    p.addPath(roundedRect(QRectF(9, 2.5, 6, 3.5), 1));
    p.addPath(svg("M9 11h6M9 15h4"));
    return lines(p);
}

SymbolGlyph copies()
{
    QPainterPath p = roundedRect(QRectF(8, 7, 12, 14), 2);
    p.addPath(svg("M16 7V5a2 2 0 0 0-2-2H6a2 2 0 0 0-2 2v11a2 2 0 0 0 2 2h2"));
    return lines(p);
}

SymbolGlyph playRectangle(bool solid)
{
    // Solid: the rounded frame with a rounded triangle removed. Otherwise: a stroked frame around
    // a filled triangle.
    if (solid)
        return filled(roundedRect(QRectF(2, 4, 20, 16), 3.5).subtracted(outlined(svg("M10 8.5l5.5 3.5-5.5 3.5z"), 2)));
    return SymbolGlyph { roundedRect(QRectF(2.5, 5, 19, 14), 3), outlined(svg("M10 9l5 3-5 3z"), 1) };
}

SymbolGlyph palette()
{
    SymbolGlyph g;
    // A stroked outline with three filled paint dots of radius 1.4.
    g.strokes = svg("M12 3a9 9 0 1 0 0 18c1.5 0 2-1 2-2s-1-1.5-1-2.5 1-1.5 2-1.5h2a4 4 0 0 0 4-4c0-4.5-4-8-9-8z");
    for (const QPointF c : { QPointF(7.5, 11.5), QPointF(10, 7.5), QPointF(15, 7.5) })
        g.fills.addPath(circle(c, 1.4));
    return g;
}

SymbolGlyph rectangleGroup()
{
    QPainterPath p;
    // Three 8.5 by 7 rectangles: two side by side on top and one centred below.
    for (const QPointF at : { QPointF(2.5, 3), QPointF(13, 3), QPointF(7.75, 14) })
        p.addPath(roundedRect(QRectF(at, QSizeF(8.5, 7)), 1.5));
    return lines(p);
}

SymbolGlyph wandAndStars()
{
    SymbolGlyph g;
    g.strokes = svg("M3.5 20.5L14 10M12 8l4 4");
    // Three filled sparkles, of radius 3, 2 and 2, around a stroked wand.
    g.fills = sparkle({ 18, 4.5 }, 3);
    g.fills.addPath(sparkle({ 20, 13.5 }, 2));
    g.fills.addPath(sparkle({ 9.5, 4 }, 2));
    return g;
}

// Receives add from addControlGlyphs, so its duplicate check covers these names as well.
void addPanelGlyphs(const std::function<void(const char *, SymbolGlyph)> &add)
{
    add("bubble.left.and.text.bubble.right", bubbles());
    add("list.bullet.indent", bulletList(true));
    add("list.bullet", bulletList(false));
    add("square", lines(roundedRect(QRectF(4, 4, 16, 16), 3)));
    add("doc.on.clipboard", clipboard());
    {
        QPainterPath p = svg("M12 21H7a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2h6l5 5v3");
        p.addPath(svg("M13 3v5h5"));
        p.addPath(svg("M18 14v7M14.5 17.5h7"));
        add("doc.badge.plus", lines(p));
    }
    {
        QPainterPath p = circle({ 12, 12 }, 9);
        p.addPath(svg("M12 8v8M8 12h8"));
        add("plus.circle", lines(p));
    }
    add("plus.circle.fill", filled(cutOut(circle({ 12, 12 }, 10), svg("M12 7.5v9M7.5 12h9"), 2)));
    add("arrow.right", lines(svg("M4 12h16M14 6l6 6-6 6")));
    add("doc.on.doc", copies());
    add("arrow.up.left.and.arrow.down.right", lines(svg("M4 10V4h6M4 4l6 6M20 14v6h-6M20 20l-6-6")));
    add("play.rectangle", playRectangle(false));
    add("play.rectangle.fill", playRectangle(true));
    {
        QPainterPath p = svg("M20 4L11 13");
        p.addPath(svg("M11 13c-2-1-4 0-4.5 2S5 19 3 20c3 1 7 0 8.5-2.5S12 14 11 13z"));
        add("paintbrush.pointed", lines(p));
    }
    add("paintpalette", palette());
    {
        QPainterPath p = svg("M9 14L4 9l5-5");
        p.addPath(svg("M4 9h10a6 6 0 0 1 0 12h-3"));
        add("arrow.uturn.backward", lines(p));
        QPainterPath q = svg("M15 14l5-5-5-5");
        q.addPath(svg("M20 9H10a6 6 0 0 0 0 12h3"));
        add("arrow.uturn.forward", lines(q));
    }
    {
        QPainterPath down = openBox();
        down.addPath(svg("M12 3v11M8 10l4 4 4-4"));
        add("square.and.arrow.down", lines(down));
        QPainterPath up = openBox();
        up.addPath(svg("M12 15V3M8 7l4-4 4 4"));
        add("square.and.arrow.up", lines(up));
    }
    add("folder", lines(svg("M3 6.5a2 2 0 0 1 2-2h4l2 2.5h8a2 2 0 0 1 2 2V18a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2z")));
    add("tree.fill",
        filled(svg("M12 1.5l6.5 8.5h-3l5 7H3.5l5-7h-3z").united(roundedRect(QRectF(10.3, 16, 3.4, 6.5), 0.8))));
    add("rectangle.3.group", rectangleGroup());
    add("command", lines(commandKey()));
    {
        // Maps the 24-unit key drawing to 6.2 + 0.48 p, so the box from 0 to 24 lands on 6.2 to
        // about 17.7, centred in the disc.
        QTransform small;
        small.translate(6.2, 6.2);
        small.scale(0.48, 0.48);
        // The cut width shrinks by the same 0.48, keeping its weight in proportion to the smaller
        // key.
        add("command.circle.fill", filled(cutOut(circle({ 12, 12 }, 10.5), small.map(commandKey()), 3.6 * 0.48)));
    }
    add("arrow.turn.down.right", lines(svg("M5 4v8a3 3 0 0 0 3 3h12M16 11l4 4-4 4")));
    add("arrow.up.and.down.and.arrow.left.and.right",
        lines(svg("M12 3v18M3 12h18M9 6l3-3 3 3M9 18l3 3 3-3M6 9l-3 3 3 3M18 9l3 3-3 3")));
    // Outlining by 1 thickens the hand by 0.5 on each side before it is filled.
    add("hand.draw.fill",
        filled(
            outlined(svg("M9 21.5c-2.5-1.5-5-5-5-8v-2a1.5 1.5 0 0 1 3 0V13V5a1.5 1.5 0 0 1 3 0v6V3.5a1.5 1.5 0 0 1 3 "
                         "0V11V5a1.5 1.5 0 0 1 3 0v6.5V8a1.5 1.5 0 0 1 3 0v6c0 4-2.5 7.5-6 7.5z"),
                1)));
    add("text.bubble.fill",
        filled(cutOut(svg("M5 3h14a3 3 0 0 1 3 3v9a3 3 0 0 1-3 3h-7l-5.5 4v-4H5a3 3 0 0 1-3-3V6a3 3 0 0 1 3-3z"),
            svg("M7 8.5h10M7 12.5h6.5"), 2)));
    add("wand.and.stars", wandAndStars());
    add("arrow.branch", lines(svg("M7 3v18M7 15c0-5 4-7 11-7M15 5l3 3-3 3")));
    {
        QPainterPath p = svg("M6 2.5h8l5 5V21.5H6z");
        p.addPath(svg("M9.5 11h6M9.5 14.5h6M9.5 18h4"));
        add("doc.plaintext", lines(p));
    }
    add("checklist", lines(svg("M3 6l2 2 3.5-4M3 15l2 2 3.5-4M12 6.5h9M12 15.5h9")));
    {
        QPainterPath p = svg("M12 6c-2-2-5-2.5-9-2v15c4-.5 7 0 9 2 2-2 5-2.5 9-2V4c-4-.5-7 0-9 2z");
        p.addPath(svg("M12 6v15"));
        add("book", lines(p));
    }
    // A filled four-pointed sparkle of radius 10.5 about the centre.
    add("sparkle", filled(sparkle({ 12, 12 }, 10.5)));
}

} // namespace

// Adds this file's own drawings directly, then the panel and assistant sets through the same add.
void addControlGlyphs(QHash<QString, SymbolGlyph> &glyphs)
{
    // Converts the Latin-1 name into the hash key. Where Q_ASSERT_X is active, a repeated name
    // stops the program; otherwise insert replaces the earlier drawing.
    const auto add = [&glyphs](const char *name, SymbolGlyph glyph) {
        const QString key = QString::fromLatin1(name);
        Q_ASSERT_X(!glyphs.contains(key), "addControlGlyphs", name); // one drawing a name
        glyphs.insert(key, std::move(glyph));
    };
    add("trash", trash());
    add("photo.badge.plus", photoBadgePlus());
    add("arrow.up.right.square", arrowUpRightSquare());
    add("paintbrush.fill", paintbrushFill());
    add("align.horizontal.left", alignment(true, -1));
    add("align.horizontal.center", alignment(true, 0));
    add("align.horizontal.right", alignment(true, 1));
    add("align.vertical.top", alignment(false, -1));
    add("align.vertical.center", alignment(false, 0));
    add("align.vertical.bottom", alignment(false, 1));
    add("distribute.horizontal.center", distribution(true));
    add("distribute.vertical.center", distribution(false));
    add("arrow.right.to.line", arrowToLine(false));
    add("arrow.down.to.line", arrowToLine(true));
    add("circle.dotted", circleDotted());
    add("arrow.left.and.right", arrowLeftAndRight());
    add("person.3", person3());

    // gear, paintbrush, handTap and minusCircle return bare paths, so they are wrapped as fills
    // here.
    add("gearshape", filled(gear()));
    add("paintbrush", filled(paintbrush()));
    add("hand.tap", filled(handTap()));
    add("minus.circle", filled(minusCircle()));

    add("sidebar.leading", sidebar(true));
    add("sidebar.trailing", sidebar(false));
    // A filled disc of radius 7, the same circle that forName strokes as its fallback ring.
    add("circle.fill", filled(circle({ 12, 12 }, 7)));

    addPanelGlyphs(add);
    // The assistant names go last, after the panel names.
    addAssistantGlyphs(add);
}

} // namespace SymbolGlyphShapes
