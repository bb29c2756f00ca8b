#pragma once

#include <QRectF>

class CanvasSceneIndex;
class MindMapViewModel;

// How much of each item the canvas draws in a frame, chosen by what is on screen rather than by
// the zoom alone. Every topic is drawn in full while the topics on screen are few enough to be
// drawn within a frame, and only beyond that as plain boxes; edges are tapered while few and thin
// lines batched by colour when many. A title shows as text while it is large enough on screen to
// read, and as a bar of its width below that.
struct CanvasDetail
{
    // Measured with the benchmark ("canvas frame, grid in full"): on a full-HD view, 5,900 topics
    // drawn in full take about 7 ms, within the 8 ms frame of a 10,000-topic map; a tree draws
    // as many edges as topics, so edges share the bound. Past it, plain boxes and thin lines keep
    // the frames of 100,000-topic maps within their goal.
    static constexpr qsizetype maxFullTopics = 6000;
    static constexpr qsizetype maxTaperedEdges = 6000;
    // Edges reaching across half the view or more: each costs as much as hundreds of short ones.
    static constexpr qsizetype maxLongTaperedEdges = 50;
    // Below this size on screen (in pixels) text cannot be read.
    static constexpr double minLegibleTextSize = 4;

    double zoom = 1;
    bool fullTopics = true;
    bool taperedEdges = true;

    // Whether text of size canvas points can be read at this zoom.
    bool legible(double size) const { return size * zoom >= minLegibleTextSize; }

    // The detail for a view showing visibleArea (canvas points) at zoom; a frame painted in strips
    // uses the detail of the whole view, so every strip looks alike.
    static CanvasDetail forView(
        const CanvasSceneIndex &index, const MindMapViewModel &viewModel, const QRectF &visibleArea, double zoom);
};
