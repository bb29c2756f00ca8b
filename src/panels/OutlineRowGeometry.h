#pragma once

#include <QRectF>

// Where the parts of one outline row line sit, left to right: indentation, disclosure chevron
// (or the gap where it would be), colour dot, title, note mark.
struct OutlineRowGeometry
{
    static constexpr double horizontalInset = 8;
    static constexpr double verticalInset = 4;
    static constexpr double indentPerLevel = 16;
    // Deep rows stop moving right once their indentation reaches this share of the row's
    // width, so every row keeps room for its title.
    static constexpr double maxIndentShare = 0.4;
    static constexpr double spacing = 4;
    static constexpr double chevronWidth = 14;
    static constexpr double dotSize = 8;
    static constexpr double noteMarkSize = 10;

    QRectF chevron; // the chevron's frame, also where a click toggles the row
    QRectF dot;
    QRectF title; // as wide as the title needs, cut where the row ends
    QRectF noteMark; // empty without notes

    // The empty space in front of a row at depth that is rowWidth wide.
    static double indentation(int depth, double rowWidth);
    // The parts of a row drawn in rowRect at depth, for a title naturalTitleWidth wide.
    static OutlineRowGeometry of(const QRectF &rowRect, int depth, double naturalTitleWidth, bool hasNotes);
};
