#include "Suites.h"

#include "app/DocumentFlows.h"
#include "app/DocumentState.h"
#include "app/MainWindow.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

// Auto-save never runs during the figures: it would write a copy of the map in the middle of one.
class NoScheduler : public Scheduler
{
public:
    Id callAfter(int, std::function<void()>) override { return ++m_next; }
    void cancel(Id) override { }

private:
    Id m_next = 0;
};

// The whole main window (canvas, outline, mini map, breadcrumbs, inspector) over a map laid out
// as a tree, shown on the offscreen platform at a laptop's size.
struct BenchWindow
{
    QTemporaryDir dir;
    SettingsStore settings { dir.filePath(QStringLiteral("settings.ini")) };
    std::unique_ptr<DocumentState> document;
    std::unique_ptr<MainWindow> window;

    explicit BenchWindow(const MindMap &map)
    {
        settings.setValue(QStringLiteral("onboardingShown"), true);
        document = std::make_unique<DocumentState>(MindMapDocument(map));
        window = std::make_unique<MainWindow>(document.get(), settings);
        window->flows()->setScheduler(std::make_unique<NoScheduler>());
        window->flows()->setDocumentsFolder([this] { return dir.path(); }); // never the user's own
        window->resize(1440, 900);
        window->show();
        editor().applyLayout(MindMap::Layout::tree, Size(1440, 900));
        QApplication::processEvents();
    }
    ~BenchWindow() { window.reset(); }

    MindMapViewModel &editor() const { return *window->editor(); }
};

} // namespace

// Edits as a user makes them in the running program, each timed until every view of the main
// window has caught up and painted (processing the events delivers the window's repaint).
void benchWindow(const SuiteContext &ctx)
{
    BenchWindow w(ctx.map);
    MindMapViewModel &vm = w.editor();
    const int runs = std::max(ctx.runs, 5);

    const QUuid target = vm.mindMap().nodes.at(vm.mindMap().nodes.size() * 2 / 3).id;
    vm.setSelectedNodeIDs(OrderedIdSet { target });
    vm.centerOnNode(target);
    QApplication::processEvents();
    int round = 0;
    Figure badge(QStringLiteral("window setBadge to frame"), ctx.shape, ctx.topics);
    badge.timing = measure(runs * 2, [&] {
        vm.setBadge(target, (round++ % 2) ? Badge::done : Badge::blocked);
        QApplication::processEvents();
    });
    badge.note = QStringLiteral("the selected topic; goal: under 16 ms");
    ctx.report.add(badge);

    Figure title(QStringLiteral("window title edit to frame"), ctx.shape, ctx.topics);
    title.timing = measure(runs * 2, [&] {
        vm.updateNodeTitle(target, QStringLiteral("Title %1").arg(round++));
        QApplication::processEvents();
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
                QApplication::processEvents();
            },
            [&] {
                if (deleted)
                    vm.undo();
                deleted = false;
                vm.setSelectedNodeIDs(selection);
                QApplication::processEvents();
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
