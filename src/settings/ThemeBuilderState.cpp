/*
 * Holds the theme hand-over for editing, with one function-local instance returned by shared().
 * setEditingTheme signals only on a real change, while requestEdit stores the theme and then
 * always emits editRequested.
 */
#include "settings/ThemeBuilderState.h"

ThemeBuilderState::ThemeBuilderState(QObject *parent)
    : QObject(parent)
{
}

ThemeBuilderState &ThemeBuilderState::shared()
{
    // Built on the first call and reused by every later one.
    static ThemeBuilderState state;
    return state;
}

void ThemeBuilderState::setEditingTheme(const std::optional<CustomTheme> &theme)
{
    // Comparing first means a repeated value does not emit editingThemeChanged; requestEdit still
    // emits editRequested afterwards.
    if (theme == m_editingTheme)
        return;
    m_editingTheme = theme;
    emit editingThemeChanged();
}

void ThemeBuilderState::requestEdit(const std::optional<CustomTheme> &theme)
{
    setEditingTheme(theme);
    emit editRequested();
}
