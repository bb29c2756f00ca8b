/*
 * Lays out an outline row left to right from a running x: indentation and spacing for deeper rows,
 * then chevron, dot, title and note mark, each followed by spacing.
 */
#include "panels/OutlineRowGeometry.h"

#include <algorithm>

double OutlineRowGeometry::indentation(int depth, double rowWidth)
{
    if (depth <= 0)
        return 0;
    // Sixteen pixels a level, capped at 40% of the row; e.g. depth 3 in a 100-wide row gives
    // min(48, 40) = 40.
    return std::min(indentPerLevel * depth, std::max(0.0, maxIndentShare * rowWidth));
}

OutlineRowGeometry OutlineRowGeometry::of(const QRectF &rowRect, int depth, double naturalTitleWidth, bool hasNotes)
{
    OutlineRowGeometry g;
    const QRectF content = rowRect.adjusted(horizontalInset, verticalInset, -horizontalInset, -verticalInset);
    double x = content.left();
    if (depth > 0)
        x += indentation(depth, rowRect.width()) + spacing; // the indentation is an item of its own
    // The chevron spans the whole row height, not just the inset content.
    g.chevron = QRectF(x, rowRect.top(), chevronWidth, rowRect.height());
    x += chevronWidth + spacing;
    g.dot = QRectF(x, content.center().y() - dotSize / 2, dotSize, dotSize);
    x += dotSize + spacing;
    const double noteRoom = hasNotes ? spacing + noteMarkSize : 0;
    const double titleWidth = std::max(0.0, std::min(naturalTitleWidth, content.right() - noteRoom - x));
    g.title = QRectF(x, content.top(), titleWidth, content.height());
    if (hasNotes)
        g.noteMark
            = QRectF(x + titleWidth + spacing, content.center().y() - noteMarkSize / 2, noteMarkSize, noteMarkSize);
    return g;
}
