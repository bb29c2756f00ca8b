#pragma once

#include "app/DocumentState.h"
#include "app/MainWindow.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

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
