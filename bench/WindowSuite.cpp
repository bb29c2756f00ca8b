#include "Suites.h"

#include "BenchWindow.h"

#include "app/DocumentFlows.h"
#include "editor/MindMapViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

namespace {

// The longest time the main thread went without handling events from start() until ended():
// a timer asks for it every millisecond, so every gap past that is the window standing still.
double longestStallMs(const std::function<void()> &start, const std::function<bool()> &ended)
{
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.start(1);
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    const auto handled = [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    };
    start();
    handled();
    while (!ended()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        handled();
    }
    return double(longest) / 1e6;
}

} // namespace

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
    // An auto-save of the whole map after an edit: the window keeps handling its events while
    // the file is written.
    DocumentFlows *flows = w.window().flows();
    vm.recordSave(QUrl::fromLocalFile(QDir(ctx.scratchDir).filePath(QStringLiteral("window.mindmap"))), true);
    QList<double> stalls;
    for (int i = 0; i < runs; ++i) {
        vm.updateNodeTitle(target, QStringLiteral("Title %1").arg(round++));
        w.settle();
        stalls << longestStallMs([&] { flows->autoSave(); }, [&] { return !flows->isSaving(); });
    }
    Figure stall(QStringLiteral("window auto-save longest stall"), ctx.shape, ctx.topics);
    stall.timing = timingOf(stalls);
    stall.note = QStringLiteral("from the save's start to its result taken in; goal: under 16 ms");
    ctx.report.add(stall);

    deleting(QStringLiteral("window delete a leaf to frame"), OrderedIdSet { target },
        QStringLiteral("one topic and its edge; goal: under 16 ms"));
    OrderedIdSet tenth;
    for (qsizetype i = 0; i < vm.mindMap().nodes.size(); i += 10)
        tenth.insert(vm.mindMap().nodes.at(i).id);
    deleting(QStringLiteral("window delete 10% to frame"), tenth,
        QStringLiteral("%1 topics and their edges").arg(tenth.size()));
}
