#pragma once

#include "settings/SettingsPage.h"

#include <functional>

class CustomThemeStore;
class QComboBox;
class QLabel;
class SettingsBinder;
class ThemePreviewRow;

// The "Appearance" tab: the application's appearance (applied at once), the canvas overlays,
// the map style sliders, and the default theme with its preview and the theme manager.
class AppearanceSettingsTab : public SettingsPage
{
    Q_OBJECT

public:
    AppearanceSettingsTab(SettingsBinder &binder, CustomThemeStore &themes,
        std::function<void(const QString &)> openWindow, QWidget *parent = nullptr);

private:
    void addMapStyleRow(QFormLayout *form, const QString &label, const QString &key, int min, int max, int divisor,
        QString (*describe)(const QVariant &));
    void addThemeSection();
    // The picker's entries, preview and count again, from the store and the stored id.
    void showThemes();

    SettingsBinder &m_binder;
    CustomThemeStore &m_themes;
    std::function<void(const QString &)> m_openWindow;
    QFormLayout *m_themeForm = nullptr;
    QComboBox *m_themePicker = nullptr;
    ThemePreviewRow *m_preview = nullptr;
    QLabel *m_customCount = nullptr;
};
