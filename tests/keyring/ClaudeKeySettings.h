#pragma once

#include "ai/KeychainStore.h"
#include "settings/AISettingsTab.h"
#include "settings/ApiKeyField.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"

#include "TemporarySettings.h"

#include <QTabWidget>
#include <QTest>

#include <memory>

// The settings window as a user with Claude chosen opens it, on its AI tab, over the real
// keyring store (whichever back end QtKeychain uses in the test's session).
struct ClaudeKeySettings
{
    TemporarySettings settings;
    KeychainStore store;
    std::unique_ptr<SettingsWindow> window;

    ClaudeKeySettings()
    {
        settings.settings->setValue(QStringLiteral("ai_provider"), QStringLiteral("claude"));
        SettingsServices services = SettingsServices::shared();
        services.settings = settings.settings.get();
        services.keys = &store;
        window = std::make_unique<SettingsWindow>(services);
        window->tabs()->setCurrentWidget(window->aiTab());
    }

    // Shows the window; whether it was exposed.
    bool show()
    {
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    ApiKeyField *claudeKey() const { return window->aiTab()->claudeKey(); }
};
