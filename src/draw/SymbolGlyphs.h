#pragma once

#include <QPainterPath>
#include <QString>

// Small vector drawings of the system symbols that Corvanta shows: the marks on the map
// (badges, icons, chevrons) and the symbols of its own controls (toolbar, panels, forms),
// drawn where the desktop's icon theme has no matching icon. Each lies in a 24 x 24 design box.
struct SymbolGlyph
{
    QPainterPath strokes; // drawn as lines, 2 design units wide (wider when bold)
    QPainterPath fills; // filled shapes

    // The glyph of a symbol name; a plain ring for names without a drawing of their own.
    static const SymbolGlyph &forName(const QString &symbolName);
    // Whether the name has a drawing of its own.
    static bool isKnown(const QString &symbolName);
};
