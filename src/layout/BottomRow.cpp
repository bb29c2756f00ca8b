/*
 * Parks each topic still without a point on the bottom row; k counts parked topics only, so the
 * third sits at x = 50 + 80 × 2 = 210.
 */
#include "layout/BottomRow.h"

void placeOnBottomRow(SlotPoints &points, const LayoutHierarchy &hierarchy, double height)
{
    qsizetype k = 0;
    for (const qsizetype slot : hierarchy.nodeSlots) {
        if (points.contains(slot))
            continue;
        points.insert(slot, Point(50 + 80 * double(k), height - 50));
        ++k;
    }
}
