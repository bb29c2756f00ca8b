#pragma once

#include "app/DocumentState.h"
#include "app/MainWindow.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include "MapInvariants.h"

#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Fails the calling test when the editor's map breaks a rule that editing must keep.
#define CHECK_MAP(vm)                                                                                                  \
    do {                                                                                                               \
        const QString fault_ = MapInvariants::check((vm).mindMap());                                                   \
        QVERIFY2(fault_.isEmpty(), qPrintable(fault_));                                                                \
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
    // The name of the topic with id, or "" for none.
    QString nameOf(const QUuid &id) const { return ids.key(id); }
};

// A real main window over its own document, with settings in a temporary folder.
struct WindowHarness
{
    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<DocumentState> document;
    std::unique_ptr<MainWindow> window;

    // Settings written before the window reads them (e.g. "onboardingShown").
    explicit WindowHarness(
        MindMap map = MindMap(), const QVariantHash &storedSettings = { { "onboardingShown", true } })
    {
        settings = std::make_unique<SettingsStore>(dir.filePath(QStringLiteral("settings.ini")));
        for (auto it = storedSettings.cbegin(); it != storedSettings.cend(); ++it)
            settings->setValue(it.key(), it.value());
        document = std::make_unique<DocumentState>(MindMapDocument(std::move(map)));
        window = std::make_unique<MainWindow>(document.get(), *settings);
    }
    ~WindowHarness()
    {
        window.reset(); // before the document and settings it uses
    }

    MindMapViewModel &editor() const { return *window->editor(); }
    MainWindow *operator->() const { return window.get(); }

    // Shows the window and waits until it is the active one, so the canvas keys act.
    bool showActive()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
};
