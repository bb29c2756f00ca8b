#include "interchange/TopicExtent.h"

#include "draw/NodeDisplayState.h"
#include "draw/NodeLayout.h"
#include "draw/NodeView.h"

#include <QtConcurrent/QtConcurrentMap>

#include <numeric>
#include <vector>

TopicExtent TopicExtent::of(const Node &node)
{
    const NodeDisplayState plain;
    const NodeLayout layout = NodeLayout::compute(node, plain.metrics(node), false);
    const NodeView view(node, plain, layout);
    TopicExtent extent;
    extent.visual = view.visualBounds();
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

QList<TopicExtent> TopicExtent::of(const MindMap &map, QThreadPool *pool)
{
    QList<TopicExtent> extents(map.nodes.size());
    std::vector<qsizetype> indexes(map.nodes.size());
    std::iota(indexes.begin(), indexes.end(), 0);
    TopicExtent *out = extents.data();
    QtConcurrent::blockingMap(pool, indexes, [&](qsizetype i) { out[i] = TopicExtent::of(map.nodes.at(i)); });
    return extents;
}
