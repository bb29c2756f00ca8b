#pragma once

#include "layout/LayoutHierarchy.h"
#include "layout/SlotPoints.h"

// Parks the topics a layout could not reach (they lie only on cycles) on a row along the
// bottom of the canvas, in topic order: the k-th at (50 + 80 × k, height − 50).
void placeOnBottomRow(SlotPoints &points, const LayoutHierarchy &hierarchy, double height);
