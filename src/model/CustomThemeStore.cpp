/*
 * Keeps the custom themes in memory, loading them from SettingsStore once, at construction. The
 * edit methods change only that list and emit themesChanged; save() writes it back, and update()
 * both edits and saves. resolve reads the settings directly and does not use any store's list.
 */
#include "model/CustomThemeStore.h"

#include "model/SettingsStore.h"

#include <algorithm>

CustomThemeStore::CustomThemeStore(SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    // Loading may itself write to the settings, when it copies a value that cannot be decoded.
    m_themes = loadThemes();
}

CustomThemeStore &CustomThemeStore::shared()
{
    // A function-local static: it is built on the first call and lives until the process exits.
    static CustomThemeStore store(SettingsStore::defaultStore());
    return store;
}

QList<CustomTheme> CustomThemeStore::loadThemes()
{
    if (!m_settings.contains(settingsKey()))
        return {};
    const QVariant stored = m_settings.value(settingsKey());
    // Only a byte array or string can hold the JSON text; a value of any other type goes to the
    // unreadable copy.
    if (stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QString) {
        if (auto themes = CustomTheme::decodeList(stored.toByteArray()))
            return *themes;
    }
    // Keep what could not be read: the next save replaces "customThemes".
    if (m_settings.value(unreadableKey()) != stored) {
        m_settings.setValue(unreadableKey(), stored);
        m_settings.sync();
    }
    return {};
}

void CustomThemeStore::setThemes(const QList<CustomTheme> &themes)
{
    // Setting an equal list emits nothing.
    if (themes == m_themes)
        return;
    m_themes = themes;
    emit themesChanged();
}

void CustomThemeStore::append(const CustomTheme &theme)
{
    m_themes.append(theme);
    emit themesChanged();
}

void CustomThemeStore::removeWithId(const QString &id)
{
    // The signal fires only when at least one entry was actually removed.
    if (m_themes.removeIf([&id](const CustomTheme &theme) { return theme.id == id; }) > 0)
        emit themesChanged();
}

void CustomThemeStore::save()
{
    m_settings.setValue(settingsKey(), CustomTheme::encodeList(m_themes));
    m_settings.sync();
}

void CustomThemeStore::update(const CustomTheme &theme)
{
    const auto it = std::find_if(
        m_themes.begin(), m_themes.end(), [&theme](const CustomTheme &stored) { return stored.id == theme.id; });
    if (it == m_themes.end())
        return;
    *it = theme;
    emit themesChanged();
    // Listeners are notified before the list is written to the settings.
    save();
}

QList<Theme> CustomThemeStore::allThemes() const
{
    QList<Theme> themes = Theme::builtIn();
    themes.reserve(themes.size() + m_themes.size());
    for (const CustomTheme &theme : m_themes)
        themes.append(theme.toTheme());
    return themes;
}

Theme CustomThemeStore::resolve(const QString &id, const SettingsStore &settings)
{
    // Only ids with the prefix are searched for in the stored list; any other id, and a custom id
    // that is not found, falls through to the built-in lookup.
    if (id.startsWith(QLatin1String("custom_"))) {
        const QVariant stored = settings.value(settingsKey());
        if (stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QString) {
            if (const auto themes = CustomTheme::decodeList(stored.toByteArray()))
                for (const CustomTheme &custom : *themes)
                    if (Theme theme = custom.toTheme(); theme.id == id)
                        return theme;
        }
    }
    // An empty id asks for the default theme by its id.
    return Theme::withId(id.isEmpty() ? Theme::defaultThemeId() : id);
}
