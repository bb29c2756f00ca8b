// The drawings of the symbols of the AI chat panel and the prompt sheet: back ends, warnings,
// the send and stop buttons, the starter-prompt groups and the prompt modes.

#include "draw/SymbolGlyphShapes.h"

#include <functional>

namespace SymbolGlyphShapes {

namespace {

// Centre and radius of the disc behind the filled circle symbols in this file.
const QPointF centre(12, 12);
constexpr double discRadius = 10.5;

// Lines plus optional fills; filled below leaves the strokes empty instead.
SymbolGlyph stroked(QPainterPath strokes, QPainterPath fills = {})
{
    return SymbolGlyph { std::move(strokes), std::move(fills) };
}

SymbolGlyph filled(QPainterPath fills)
{
    return SymbolGlyph { {}, std::move(fills) };
}

SymbolGlyph appleLogo()
{
    QPainterPath p = svg("M12 8.2c-1.3-1-2.6-1.4-3.9-1.2-2.6.4-4.3 2.9-4.1 6.1.2 3.6 2.4 7.4 4.6 8.2 1.1.4 2.2-.3 "
                         "3.4-.3s2.3.7 3.4.3c2.2-.8 4.4-4.6 4.6-8.2.2-3.2-1.5-5.7-4.1-6.1-1.3-.2-2.6.2-3.9 1.2z");
    p.addPath(svg("M12.3 6.6c-.2-2 1-3.8 3.2-4.3.2 2-1 3.8-3.2 4.3z"));
    return filled(p);
}

// A disc with seven round holes of radius 1.7 punched in a hexagonal pattern.
SymbolGlyph hexagonGrid()
{
    QPainterPath holes;
    for (const QPointF &c : { QPointF(12, 12), QPointF(16.4, 12), QPointF(7.6, 12), QPointF(14.2, 8.2),
             QPointF(9.8, 8.2), QPointF(14.2, 15.8), QPointF(9.8, 15.8) })
        holes.addPath(circle(c, 1.7));
    return filled(circle(centre, discRadius).subtracted(holes));
}

SymbolGlyph warningTriangle()
{
    // The triangle grows by 1.25 units on every side with rounded corners. It then loses a
    // 2.3-wide bar and a round dot at (12, 17).
    const QPainterPath triangle
        = outlined(svg("M10.3 4.2a2 2 0 0 1 3.4 0l7.6 13.2a2 2 0 0 1-1.7 3H4.4a2 2 0 0 1-1.7-3z"), 2.5);
    return filled(cutOut(triangle, svg("M12 8.8v5"), 2.3).subtracted(circle({ 12, 17 }, 1.3)));
}

SymbolGlyph briefcase()
{
    const QPainterPath handle = svg("M9 7V5.2a1.7 1.7 0 0 1 1.7-1.7h2.6A1.7 1.7 0 0 1 15 5.2V7");
    // The handle is stroked, and the body is a filled rounded rectangle with a 1.6-wide line cut
    // across it.
    return stroked(handle, cutOut(roundedRect(QRectF(2.5, 7, 19, 13.5), 2.5), svg("M2.5 13h19"), 1.6));
}

SymbolGlyph bookFilled()
{
    // Grown by 0.75 units on each side, then split by a 1.4-wide cut along the spine.
    const QPainterPath book = outlined(svg("M12 6c-2-2-5-2.5-9-2v15c4-.5 7 0 9 2 2-2 5-2.5 9-2V4c-4-.5-7 0-9 2z"), 1.5);
    return filled(cutOut(book, svg("M12 6.5v14"), 1.4));
}

// The ring and the hook are stroked; only the dot is filled.
SymbolGlyph questionMark()
{
    QPainterPath strokes = circle(centre, 9.5);
    strokes.addPath(svg("M9.4 9.4a2.7 2.7 0 1 1 3.8 2.5c-.8.4-1.2 1-1.2 1.8v.4"));
    return stroked(strokes, circle({ 12, 17.2 }, 1.2));
}

} // namespace

// Passes each name and glyph to add. When add comes from addControlGlyphs, a name already in the
// table trips its assertion.
void addAssistantGlyphs(const std::function<void(const char *, SymbolGlyph)> &add)
{
    add("bubble.left",
        stroked(svg("M5 3.5h14a2.5 2.5 0 0 1 2.5 2.5v8.5a2.5 2.5 0 0 1-2.5 2.5h-8.5l-4.5 3.5V17H5a2.5 2.5 0 0 "
                    "1-2.5-2.5V6A2.5 2.5 0 0 1 5 3.5z")));
    add("apple.logo", appleLogo());
    add("c.circle.fill", filled(cutOut(circle(centre, discRadius), svg("M15.2 8.9a4.4 4.4 0 1 0 0 6.2"), 2.4)));
    add("circle.hexagongrid.fill", hexagonGrid());
    add("exclamationmark.triangle.fill", warningTriangle());
    add("stop.circle.fill",
        filled(circle(centre, discRadius).subtracted(roundedRect(QRectF(8.3, 8.3, 7.4, 7.4), 1.4))));
    add("arrow.up.circle.fill",
        filled(cutOut(circle(centre, discRadius), svg("M12 17V7.5M7.6 11.6 12 7.2l4.4 4.4"), 2.3)));
    // Outlining by 1.5 with round joins rounds the triangle's corners.
    add("play.fill", filled(outlined(svg("M7 4.5v15l12.5-7.5z"), 1.5)));
    add("briefcase.fill", briefcase());
    add("book.fill", bookFilled());
    add("questionmark.circle", questionMark());
    add("arrow.left.arrow.right", stroked(svg("M4 8h15M15 4l4 4-4 4M20 16H5M9 12l-4 4 4 4")));
}

} // namespace SymbolGlyphShapes
