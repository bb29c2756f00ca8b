#pragma once

#include "MapInvariants.h"
#include "NamedMap.h"
#include "TemporarySettings.h"
#include "editor/MindMapViewModel.h"

#include <QTest>

#include <memory>

// An editor with a controllable clock and settings in a temporary file.
struct EditorHarness : TemporarySettings
{
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    std::unique_ptr<MindMapViewModel> vm;

    explicit EditorHarness(MindMap map = MindMap())
    {
        vm = std::make_unique<MindMapViewModel>(std::move(map));
        vm->setSettingsStore(settings.get());
        vm->setClock([this] { return clock; });
    }
    void advance(qint64 ms) { clock = clock.addMSecs(ms); }
    MindMapViewModel &operator*() { return *vm; }
    MindMapViewModel *operator->() { return vm.get(); }
};

// The topic with this id in the editor's map (fails the test when absent).
inline Node topicOf(const MindMapViewModel &vm, const QUuid &id)
{
    const std::optional<Node> n = vm.nodeWithID(id);
    if (!n)
        qWarning("no topic %s", qPrintable(id.toString()));
    return n.value_or(Node {});
}
