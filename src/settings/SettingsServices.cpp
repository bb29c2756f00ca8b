/*
 * Builds the shared services once, on the first call. They point at the default settings, the
 * shared theme store and builder state, and a static UnavailableKeyStore until setKeyStore
 * replaces it. Both setters change that same shared instance.
 */
#include "settings/SettingsServices.h"

#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "settings/ThemeBuilderState.h"
#include "settings/UnavailableKeyStore.h"

SettingsServices &SettingsServices::shared()
{
    static SettingsServices services = [] {
        // This store is static so it lives as long as the shared services that point to it.
        static UnavailableKeyStore noKeyring;
        SettingsServices s;
        s.settings = &SettingsStore::defaultStore();
        s.themes = &CustomThemeStore::shared();
        s.keys = &noKeyring;
        s.builderState = &ThemeBuilderState::shared();
        return s;
    }();
    return services;
}

void SettingsServices::setKeyStore(KeyStore *keys)
{
    shared().keys = keys;
}

void SettingsServices::setWindowOpener(std::function<void(const QString &id)> openWindow)
{
    shared().openWindow = std::move(openWindow);
}
