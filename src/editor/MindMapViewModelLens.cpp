/*
 * Dims topics by the active focus lens: lensOpacity gives each topic an opacity between 0.2 and 1
 * under the lens that setActiveLens last set.
 */
#include "editor/MindMapViewModel.h"

#include <algorithm>

namespace {

bool isProgressBadge(Badge badge)
{
    return badge == Badge::done || badge == Badge::inProgress || badge == Badge::blocked;
}

} // namespace

void MindMapViewModel::setActiveLens(FocusLens lens)
{
    m_activeLens = lens;
    emit activeLensChanged();
}

double MindMapViewModel::lensOpacity(const Node &node) const
{
    switch (m_activeLens) {
    case FocusLens::none:
        return 1;
    case FocusLens::priority:
        return node.badge ? 1 : 0.2;
    case FocusLens::progress:
        return node.badge && isProgressBadge(*node.badge) ? 1 : 0.25;
    case FocusLens::depth:
        // Depth 0 gives 1, depth 2 gives 0.6, depth 4 or deeper 0.2; a topic missing from the
        // depth table counts as depth 0.
        return std::max(1 - 0.2 * treeInfo().depth.value(node.id, 0), 0.2);
    }
    return 1;
}
