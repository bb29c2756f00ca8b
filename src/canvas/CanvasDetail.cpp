#include "canvas/CanvasDetail.h"

#include "canvas/CanvasSceneIndex.h"

#include "editor/MindMapViewModel.h"

#include <algorithm>

CanvasDetail CanvasDetail::forView(
    const CanvasSceneIndex &index, const MindMapViewModel &viewModel, const QRectF &visibleArea, double zoom)
{
    CanvasDetail detail;
    detail.zoom = zoom;
    const QList<qsizetype> topics = index.topics().query(visibleArea);
    qsizetype shown = topics.size();
    if (shown > maxFullTopics && !viewModel.collapsedNodeIDs().isEmpty()) {
        // Topics a collapse hides are indexed but not drawn.
        const SharedList<Node> &nodes = index.map().nodes;
        shown = std::count_if(topics.cbegin(), topics.cend(),
            [&](qsizetype row) { return !viewModel.isHiddenByCollapse(nodes.at(row).id); });
    }
    detail.fullTopics = shown <= maxFullTopics;
    detail.taperedEdges = index.edges().query(visibleArea).size() <= maxTaperedEdges;
    return detail;
}
