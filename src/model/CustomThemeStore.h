#pragma once

#include "model/CustomTheme.h"
#include "model/Theme.h"

#include <QList>
#include <QObject>

class SettingsStore;

// Keeps the user's custom themes in the settings ("customThemes") and lists them after the
// built-in themes. The in-memory list is the truth once loaded; the settings are only written.
class CustomThemeStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<CustomTheme> themes READ themes WRITE setThemes NOTIFY themesChanged)

public:
    // A store over the given settings, loaded from them at once (see loadThemes).
    explicit CustomThemeStore(SettingsStore &settings, QObject *parent = nullptr);

    // The process-wide store over the default settings, created and loaded on first use.
    static CustomThemeStore &shared();

    // Settings key of the stored list, and of the copy kept of a list that could not be read.
    static QString settingsKey() { return QStringLiteral("customThemes"); }
    static QString unreadableKey() { return QStringLiteral("customThemes.unreadable"); }

    // The stored list; empty when there is none or it does not decode. A value that does not
    // decode is copied as it is to "customThemes.unreadable" so a later save can't lose it.
    QList<CustomTheme> loadThemes();

    const QList<CustomTheme> &themes() const { return m_themes; }
    void setThemes(const QList<CustomTheme> &themes);

    // In-memory edits; call save() afterwards to persist them.
    void append(const CustomTheme &theme);
    void removeWithId(const QString &id); // removes every entry with this id

    // Stores the current list under "customThemes", replacing the previous value.
    void save();
    // Replaces the first theme with the same id and saves; does nothing when there is none.
    void update(const CustomTheme &theme);

    // The built-in themes followed by the custom ones, computed afresh.
    QList<Theme> allThemes() const;

    // The theme a map or the "defaultTheme" setting names: a built-in theme, or a custom one
    // ("custom_" followed by its id) from the list stored in settings, read without changing
    // anything; an id that names neither gives the default built-in theme.
    static Theme resolve(const QString &id, const SettingsStore &settings);

signals:
    void themesChanged();

private:
    SettingsStore &m_settings;
    QList<CustomTheme> m_themes;
};
