#pragma once

#include "LayoutResult.h"
#include "model/Node.h"
#include "model/SharedList.h"

// Parks the topics a layout could not reach (they lie only on cycles) on a row along the
// bottom of the canvas, in topic order: the k-th at (50 + 80 × k, height − 50).
void placeOnBottomRow(LayoutResult &result, const SharedList<Node> &nodes, double height);
