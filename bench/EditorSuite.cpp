#include "Suites.h"

#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QTemporaryDir>

#include <algorithm>

#include <memory>

namespace {

// An editor on its own settings file, so measuring never touches the user's settings.
struct BenchEditor
{
    QTemporaryDir dir;
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    std::unique_ptr<MindMapViewModel> vm;

    explicit BenchEditor(const MindMap &map)
    {
        vm = std::make_unique<MindMapViewModel>(map);
        vm->setSettingsStore(&settings);
        vm->treeInfo(); // what a view showing the map has already built
        vm->rebuildNodeIndexIfStale();
    }
};

} // namespace

// Editing operations with their undo snapshots. They have no bare counterpart to compare
// with; their goals are absolute (an edit with its snapshot under 2 ms at 100,000 topics).
void benchEditor(const SuiteContext &ctx)
{
    BenchEditor editor(ctx.map);
    MindMapViewModel &vm = *editor.vm;
    const qsizetype count = ctx.map.nodes.size();
    auto add = [&](const Figure &f) { ctx.report.add(f); };

    int round = 0;
    Figure addChild(QStringLiteral("addChild + snapshot"), ctx.shape, ctx.topics);
    addChild.timing = measure(ctx.runs, [&] { vm.addChild(ctx.map.nodes.at((round++ * 7919) % count).id); });
    addChild.note = QStringLiteral("goal: under 2 ms at 100k");
    add(addChild);

    Figure badge(QStringLiteral("setBadge + snapshot"), ctx.shape, ctx.topics);
    badge.timing = measure(ctx.runs, [&] { vm.setBadge(ctx.map.nodes.at((round++ * 7919) % count).id, Badge::done); });
    badge.note = QStringLiteral("goal: under 2 ms at 100k");
    add(badge);

    Figure undo(QStringLiteral("undo"), ctx.shape, ctx.topics);
    undo.timing = measure(
        ctx.runs, [&] { vm.undo(); }, [&] { vm.setBadge(ctx.map.nodes.first().id, Badge::blocked); });
    add(undo);

    // A pasted outline as long as the map is large (capped at 10,000 lines), under one topic.
    QString outline;
    const int lines = std::min(ctx.topics, 10000);
    for (int i = 0; i < lines; ++i)
        outline += QString(qsizetype(2 * (i % 4)), QLatin1Char(' ')) + QStringLiteral("- line %1\n").arg(i);
    Figure paste(QStringLiteral("smart paste outline"), ctx.shape, ctx.topics);
    paste.timing = measure(
        ctx.runs,
        [&] { vm.smartPaste(outline, MindMapViewModel::SmartPasteMode::nestedOutline, ctx.map.nodes.first().id); },
        [&] { vm.setMindMap(ctx.map); });
    paste.note = QStringLiteral("%1 lines").arg(lines);
    add(paste);

    // A tenth of the topics selected, then deleted in one command.
    OrderedIdSet selection;
    for (qsizetype i = 1; i < count; i += 10)
        selection.insert(ctx.map.nodes.at(i).id);
    Figure remove(QStringLiteral("deleteSelection of 10%"), ctx.shape, ctx.topics);
    remove.timing = measure(
        ctx.runs, [&] { vm.deleteSelection(); },
        [&] {
            vm.setMindMap(ctx.map);
            vm.setSelectedNodeIDs(selection);
        });
    add(remove);
}

// What 50 undo snapshots after 50 one-topic edits add to the editor's own map.
void benchEditorMemory(Report &report, int topics)
{
    const qint64 before = heapBytesInUse();
    const MindMap generated = MapGenerator::generate(MapGenerator::Shape::balanced, topics);
    BenchEditor editor(generated);
    const qint64 withEditor = heapBytesInUse();
    for (int i = 0; i < 50; ++i)
        editor.vm->setBadge(generated.nodes.at((i * 7919) % generated.nodes.size()).id, Badge::inProgress);
    const qint64 added = heapBytesInUse() - withEditor;
    const qint64 mapBytes = withEditor - before;
    report.add(MemoryFigure { QStringLiteral("editor with a %1-topic map (+ its indexes)").arg(topics), mapBytes, {} });
    report.add(MemoryFigure { QStringLiteral("editor: 50 snapshots after 50 one-topic edits"), added,
        QStringLiteral("%1% of the above; goal: under 20%")
            .arg(QString::number(100.0 * double(added) / double(mapBytes), 'f', 1)) });
}
