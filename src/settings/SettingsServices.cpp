#include "settings/SettingsServices.h"

#include "app/AppWindows.h"
#include "model/CustomThemeStore.h"
#include "model/SettingsStore.h"
#include "settings/ThemeBuilderState.h"
#include "settings/UnavailableKeyStore.h"

SettingsServices &SettingsServices::shared()
{
    static SettingsServices services = [] {
        static UnavailableKeyStore noKeyring;
        SettingsServices s;
        s.settings = &SettingsStore::defaultStore();
        s.themes = &CustomThemeStore::shared();
        s.keys = &noKeyring;
        s.builderState = &ThemeBuilderState::shared();
        s.openWindow = [](const QString &id) { AppWindows::shared().open(id); };
        return s;
    }();
    return services;
}

void SettingsServices::setKeyStore(KeyStore *keys)
{
    shared().keys = keys;
}
