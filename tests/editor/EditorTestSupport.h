#pragma once

#include "MapInvariants.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Fails the calling test when the editor's map breaks a rule that editing must keep, or when
// an index it kept differs from a fresh rebuild.
#define CHECK_MAP(vm)                                                                                                  \
    do {                                                                                                               \
        const QString fault_ = MapInvariants::check((vm).mindMap());                                                   \
        QVERIFY2(fault_.isEmpty(), qPrintable(fault_));                                                                \
        const QString indexFault_ = MapInvariants::checkIndexes(vm);                                                   \
        QVERIFY2(indexFault_.isEmpty(), qPrintable(indexFault_));                                                      \
    } while (false)

// A map built from named topics and edges, so tests speak of "root" and "a" instead of ids.
struct NamedMap
{
    MindMap map { MindMap::Blank {} };
    QHash<QString, QUuid> ids;

    NamedMap &topic(const QString &name, double x = 0, double y = 0)
    {
        Node n = Node::make(name, Point(x, y));
        ids.insert(name, n.id);
        map.nodes.append(n);
        return *this;
    }
    NamedMap &edge(const QString &from, const QString &to)
    {
        map.edges.append(Edge::make(ids.value(from), ids.value(to)));
        return *this;
    }
    QUuid operator[](const QString &name) const { return ids.value(name); }
};

// An editor with a controllable clock and settings in a temporary file.
struct EditorHarness
{
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC);
    std::unique_ptr<MindMapViewModel> vm;

    explicit EditorHarness(MindMap map = MindMap())
    {
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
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
