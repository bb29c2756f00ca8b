#pragma once

#include "model/CustomTheme.h"

#include <QObject>

#include <optional>

// Hands the theme to edit from the theme manager to the theme builder: the stored theme being
// edited, or none while a new theme is made. One process-wide instance.
class ThemeBuilderState : public QObject
{
    Q_OBJECT

public:
    explicit ThemeBuilderState(QObject *parent = nullptr);

    static ThemeBuilderState &shared();

    const std::optional<CustomTheme> &editingTheme() const { return m_editingTheme; }
    void setEditingTheme(const std::optional<CustomTheme> &theme);

    // Sets editingTheme for a new edit (a theme, or none for a new one) and tells an open
    // builder, even when the value is the same as before.
    void requestEdit(const std::optional<CustomTheme> &theme);

signals:
    void editingThemeChanged();
    void editRequested();

private:
    std::optional<CustomTheme> m_editingTheme;
};
