/*
 * Places overlay rectangles inside a canvas of a given size. Each function first shrinks the
 * content with fitted so it fits within the area less the inset on both sides, then sets it
 * against an edge. topCentreBelow reuses topCentre on the area under a band.
 */
#include "canvas/OverlayPlacement.h"

#include <algorithm>

namespace OverlayPlacement {

namespace {

// Each side is clamped to [0, area − 2·inset], with the limit floored at zero; e.g. a 400-wide
// area with inset 8 caps a 500-wide content at 384.
QSize fitted(QSize area, QSize content, int inset)
{
    return QSize(std::clamp(content.width(), 0, std::max(0, area.width() - 2 * inset)),
        std::clamp(content.height(), 0, std::max(0, area.height() - 2 * inset)));
}

} // namespace

QRect topCentre(QSize area, QSize content, int inset)
{
    const QSize s = fitted(area, content, inset);
    // Integer division: an odd leftover puts the extra point on the right.
    return QRect(QPoint((area.width() - s.width()) / 2, inset), s);
}

QRect topCentreBelow(QSize area, int band, QSize content, int inset)
{
    // With band 30 and area height 200, topCentre works in a height of 170 and the result is
    // shifted down 30; the clamp keeps that height from going negative.
    const int top = std::clamp(band, 0, std::max(0, area.height()));
    return topCentre(QSize(area.width(), area.height() - top), content, inset).translated(0, top);
}

QRect bottomCentre(QSize area, QSize content, int inset)
{
    const QSize s = fitted(area, content, inset);
    return QRect(QPoint((area.width() - s.width()) / 2, area.height() - inset - s.height()), s);
}

QRect bottomTrailing(QSize area, QSize content, int inset)
{
    const QSize s = fitted(area, content, inset);
    return QRect(QPoint(area.width() - inset - s.width(), area.height() - inset - s.height()), s);
}

QRect topBand(QSize area, int height)
{
    return QRect(0, 0, std::max(0, area.width()), std::clamp(height, 0, std::max(0, area.height())));
}

} // namespace OverlayPlacement
