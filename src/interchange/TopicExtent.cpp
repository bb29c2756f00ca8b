/*
 * Measures where each topic paints by laying it out with a default display state, taking the
 * view's visual bounds and widening them by the title glyphs and an emoji margin. The map version
 * runs this for every node across the workers and the calling thread.
 */
#include "interchange/TopicExtent.h"

#include "draw/NodeDisplayState.h"
#include "draw/NodeLayout.h"
#include "draw/NodeView.h"
#include "interchange/WorkerThreads.h"

#include <atomic>
#include <exception>

TopicExtent TopicExtent::of(const Node &node)
{
    const NodeDisplayState plain;
    const NodeLayout layout = NodeLayout::compute(node, plain.metrics(node), false);
    const NodeView view(node, plain, layout);
    TopicExtent extent;
    extent.visual = view.visualBounds();
    // Ink starts as the visual frame and only grows, so it always contains it.
    extent.ink = extent.visual;
    const QPointF titleOrigin = view.titleRect().topLeft();
    for (const QGlyphRun &run : layout.titleGlyphs)
        extent.ink |= run.boundingRect().translated(titleOrigin);
    if (!layout.emoji.isEmpty()) {
        // Colour emoji may draw past their line box; a whole font size around it is plenty.
        const double reach = layout.emojiFont.pointSizeF();
        const QRectF emoji = layout.emojiRect.translated(view.boxRect().topLeft());
        extent.ink |= emoji.adjusted(-reach, -reach, reach, reach);
    }
    return extent;
}

std::optional<QList<TopicExtent>> TopicExtent::of(const MindMap &map, WorkerThreads &workers)
{
    QList<TopicExtent> extents;
    try {
        extents.resize(map.nodes.size());
    } catch (const std::exception &) {
        return std::nullopt;
    }
    TopicExtent *out = extents.data();
    // Each runner claims the next index from the shared counter, so every node is measured once
    // and each slot is written by one thread; the list is sized beforehand so no writer
    // reallocates it.
    std::atomic<qsizetype> next = 0;
    const bool ok = workers.runOnAll([&] {
        for (qsizetype i = next++; i < map.nodes.size(); i = next++)
            out[i] = TopicExtent::of(map.nodes.at(i));
    });
    if (!ok)
        return std::nullopt;
    return extents;
}
