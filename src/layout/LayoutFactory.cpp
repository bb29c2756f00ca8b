/*
 * Maps each layout choice to a newly allocated algorithm with fixed spacings, owned by the caller;
 * manual gives no algorithm.
 */
#include "layout/LayoutFactory.h"

#include "layout/LeftRightTreeLayout.h"
#include "layout/OrgChartLayout.h"
#include "layout/RadialLayout.h"
#include "layout/TreeLayout.h"

std::unique_ptr<LayoutAlgorithm> makeLayout(MindMap::Layout layout)
{
    switch (layout) {
    case MindMap::Layout::manual:
        return nullptr;
    case MindMap::Layout::tree:
        return std::make_unique<TreeLayout>(TreeLayout::Orientation::horizontal, 250, 100, 40);
    case MindMap::Layout::verticalTree:
        return std::make_unique<TreeLayout>(TreeLayout::Orientation::vertical, 250, 100, 40);
    case MindMap::Layout::radial:
        return std::make_unique<RadialLayout>(200, 180);
    case MindMap::Layout::leftRightTree:
        return std::make_unique<LeftRightTreeLayout>(250, 80);
    case MindMap::Layout::orgChart:
        return std::make_unique<OrgChartLayout>(150, 120, 50);
    }
    // Reached only for a value that matches no case, such as a cast integer, which also gets no
    // algorithm.
    return nullptr;
}
