#pragma once

#include <QString>

#include <functional>

class CustomThemeStore;
class KeyStore;
class SettingsStore;
class ThemeBuilderState;

// What the settings, theme manager and theme builder windows work on: the settings they
// write, the custom-theme store, the API-key store, the builder's hand-over state, and how a
// window is opened by id. Tests build their own over temporary settings.
struct SettingsServices
{
    SettingsStore *settings = nullptr;
    CustomThemeStore *themes = nullptr;
    KeyStore *keys = nullptr;
    ThemeBuilderState *builderState = nullptr;
    std::function<void(const QString &id)> openWindow;

    // The application's: the default settings, the shared stores and state. The key store is the
    // keyring's when the application installs one (setKeyStore), else one that stores nothing and
    // says so; windows open by id once the application installs its opener (setWindowOpener).
    static SettingsServices &shared();
    // Replaces the key store of the shared services (not owned; it must outlive them).
    static void setKeyStore(KeyStore *keys);
    // Gives the shared services the application's way of opening a window by id.
    static void setWindowOpener(std::function<void(const QString &id)> openWindow);
};
