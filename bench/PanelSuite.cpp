#include "Suites.h"

#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"
#include "panels/MiniMapGeometry.h"
#include "panels/MiniMapPicture.h"
#include "panels/OutlineModel.h"

#include <QTemporaryDir>

#include <memory>

// The navigation panels' work on a whole map: listing the outline's rows and drawing the mini
// map's picture. Their goals are absolute: the outline ready under 100 ms and the mini-map
// picture under 30 ms at 100,000 topics.
void benchPanels(const SuiteContext &ctx)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    MindMapViewModel editor(ctx.map);
    editor.setSettingsStore(&settings);
    // What the editor has built before any view asks: its id index and tree information.
    editor.treeInfo();
    editor.rebuildNodeIndexIfStale();
    editor.setSelectedNodeIDs(OrderedIdSet { ctx.map.nodes.first().id });

    Figure outline(QStringLiteral("outline model"), ctx.shape, ctx.topics);
    std::unique_ptr<OutlineModel> model;
    outline.timing = measure(ctx.runs, [&] { model = std::make_unique<OutlineModel>(editor); });
    outline.note = QStringLiteral("every row listed; goal: under 100 ms at 100k");
    ctx.report.add(outline);

    const QSizeF size(160, 110);
    for (const double scale : { 1.0, 2.0 }) {
        Figure picture(scale == 1 ? QStringLiteral("mini-map picture") : QStringLiteral("mini-map picture 2x"),
            ctx.shape, ctx.topics);
        picture.timing = measure(ctx.runs, [&] {
            const std::optional<MiniMapGeometry> g = MiniMapGeometry::of(editor.mindMap(), size);
            MiniMapPicture::render(editor, *g, size, scale);
        });
        picture.note = QStringLiteral("edges and dots; goal: under 30 ms at 100k");
        ctx.report.add(picture);
    }
}
