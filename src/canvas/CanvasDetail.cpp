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
    // A tapered edge costs what it covers: a few long ones crossing the view are fine, hundreds of
    // them (a map whose topics are scattered) take seconds, as many thousands of short ones would.
    const QList<qsizetype> edges = index.edges().query(visibleArea);
    const double longSide = std::max(visibleArea.width(), visibleArea.height()) / 2;
    const qsizetype longEdges = std::count_if(edges.cbegin(), edges.cend(), [&](qsizetype row) {
        const QRectF shown = index.edges().bounds(row) & visibleArea;
        return std::max(shown.width(), shown.height()) > longSide;
    });
    detail.taperedEdges = edges.size() <= maxTaperedEdges && longEdges <= maxLongTaperedEdges;
    return detail;
}
