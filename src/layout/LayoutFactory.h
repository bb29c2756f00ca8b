#pragma once

#include "layout/LayoutAlgorithm.h"
#include "model/MindMap.h"

#include <memory>

// Builds the algorithm and spacings that a MindMap::Layout value stands for, so the editor's
// layout command and the placement of generated maps agree:
//   tree          horizontal TreeLayout, level 250, sibling 100, subtree 40
//   verticalTree  vertical TreeLayout, level 250, sibling 100, subtree 40
//   radial        RadialLayout, base radius 200, ring spacing 180
//   leftRightTree LeftRightTreeLayout, level 250, sibling 80
//   orgChart      OrgChartLayout, level 150, sibling 120, subtree 50
//   manual        none (nullptr): the editor's command then does nothing, while the
//                 converter of generated maps lays them out as tree instead.
std::unique_ptr<LayoutAlgorithm> makeLayout(MindMap::Layout layout);
