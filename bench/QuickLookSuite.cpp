#include "Suites.h"

#include "canvas/CanvasView.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QTemporaryDir>

// A topic's quick look holding a 4 MB note, on a canvas of a few topics (so that the figures are
// the card's): opened, to the painted frame; and, while open, a change of the map (another
// topic renamed). The goal is absolute: under 50 ms.
void benchQuickLook(Report &report, int runs)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    MindMap map { MindMap::Blank {} };
    const Node noted = Node::make(QStringLiteral("Noted"), Point(0, 0));
    const Node other = Node::make(QStringLiteral("Other"), Point(200, 0));
    map.nodes = { noted, other };
    map.edges = { Edge::make(noted.id, other.id) };
    MindMapViewModel vm(map);
    vm.setSettingsStore(&settings);
    CanvasView view(&vm);
    view.resize(1280, 800);
    view.show();
    QApplication::processEvents();
    const QString note = QStringLiteral("a long note ").repeated(4 * 1024 * 1024 / 12);
    vm.updateNodeNotes(noted.id, note);
    QApplication::processEvents();

    Figure open(QStringLiteral("quick look, 4 MB note"), QStringLiteral("note"), 2);
    open.timing = measure(
        runs,
        [&] {
            vm.setQuickLookNodeID(noted.id);
            QApplication::processEvents();
        },
        [&] {
            vm.setQuickLookNodeID({});
            QApplication::processEvents();
        });
    open.note = QStringLiteral("%1 code units; goal: under 50 ms").arg(note.size());
    report.add(open);

    Figure changed(QStringLiteral("quick look, 4 MB note, map changed"), QStringLiteral("note"), 2);
    vm.setQuickLookNodeID(noted.id);
    QApplication::processEvents();
    int edits = 0;
    changed.timing = measure(runs, [&] {
        vm.updateNodeTitle(other.id, QStringLiteral("Other %1").arg(++edits));
        QApplication::processEvents();
    });
    changed.note = QStringLiteral("another topic renamed with the card open; goal: under 50 ms");
    report.add(changed);
    vm.setQuickLookNodeID({});
    QApplication::processEvents();
}
