#include "Suites.h"

#include "BenchWindow.h"

#include "editor/MindMapViewModel.h"

// Edits as a user makes them in the running program, each timed until every view of the main
// window has caught up and painted.
void benchWindow(const SuiteContext &ctx)
{
    BenchWindow w(ctx.map);
    MindMapViewModel &vm = w.editor();
    const int runs = std::max(ctx.runs, 5);

    const QUuid target = vm.mindMap().nodes.at(vm.mindMap().nodes.size() * 2 / 3).id;
    vm.setSelectedNodeIDs(OrderedIdSet { target });
    vm.centerOnNode(target);
    w.settle();
    int round = 0;
    Figure badge(QStringLiteral("window setBadge to frame"), ctx.shape, ctx.topics);
    badge.timing = measure(runs * 2, [&] {
        vm.setBadge(target, (round++ % 2) ? Badge::done : Badge::blocked);
        w.settle();
    });
    badge.note = QStringLiteral("the selected topic; goal: under 16 ms");
    ctx.report.add(badge);

    Figure title(QStringLiteral("window title edit to frame"), ctx.shape, ctx.topics);
    title.timing = measure(runs * 2, [&] {
        vm.updateNodeTitle(target, QStringLiteral("Title %1").arg(round++));
        w.settle();
    });
    title.note = QStringLiteral("the selected topic; goal: under 16 ms");
    ctx.report.add(title);

    // A selection deleted; the setup undoes the previous run's deletion.
    const auto deleting = [&](const QString &name, const OrderedIdSet &selection, const QString &note) {
        bool deleted = false;
        Figure del(name, ctx.shape, ctx.topics);
        del.timing = measure(
            runs,
            [&] {
                vm.deleteSelection();
                deleted = true;
                w.settle();
            },
            [&] {
                if (deleted)
                    vm.undo();
                deleted = false;
                vm.setSelectedNodeIDs(selection);
                w.settle();
            });
        del.note = note;
        ctx.report.add(del);
    };
    deleting(QStringLiteral("window delete a leaf to frame"), OrderedIdSet { target },
        QStringLiteral("one topic and its edge; goal: under 16 ms"));
    OrderedIdSet tenth;
    for (qsizetype i = 0; i < vm.mindMap().nodes.size(); i += 10)
        tenth.insert(vm.mindMap().nodes.at(i).id);
    deleting(QStringLiteral("window delete 10% to frame"), tenth,
        QStringLiteral("%1 topics and their edges").arg(tenth.size()));
}
