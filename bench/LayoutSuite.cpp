/*
 * Times five layout algorithms on the suite's map, reporting each against one shared baseline
 * figure taken before the loop.
 */
#include "Suites.h"

#include "layout/LayoutFactory.h"

#include <QHash>

// Each layout against the least any layout must do: one hash insert per topic.
void benchLayouts(const SuiteContext &ctx)
{
    const Size canvas(1600, 1000);
    auto hashBaseline = [&] {
        QHash<QUuid, Point> points;
        points.reserve(ctx.map.nodes.size());
        for (const Node &n : ctx.map.nodes)
            points.insert(n.id, n.position);
        return points.size();
    };
    // Measured once, so all five figures report the same baseline timing.
    const Timing baseline = measure(ctx.runs, [&] { (void)hashBaseline(); });
    for (MindMap::Layout kind : { MindMap::Layout::tree, MindMap::Layout::verticalTree, MindMap::Layout::radial,
             MindMap::Layout::leftRightTree, MindMap::Layout::orgChart }) {
        const auto algorithm = makeLayout(kind);
        Figure f { QStringLiteral("layout %1").arg(enumToText(kind)), ctx.shape, ctx.topics };
        // Every algorithm gets the same 1600 x 1000 canvas and its result is dropped, so only the
        // time counts.
        f.timing = measure(ctx.runs, [&] { (void)algorithm->layout(ctx.map.nodes, ctx.map.edges, canvas); });
        f.baselineName = QStringLiteral("hash of topic ids");
        f.baseline = baseline;
        f.note = QStringLiteral("goal: 10k->100k below 15x");
        ctx.report.add(f);
    }
}
