#pragma once

#include "model/CustomTheme.h"
#include "model/Theme.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QUuid>

// What the theme builder edits: a theme's name, canvas colours and depth levels as colours
// (with opacity, which saving drops), and the rules for loading, changing and saving them.
struct ThemeDraft
{
    // One editable depth level. id tells levels apart in the form; it is never stored.
    struct Level
    {
        QUuid id = QUuid::createUuid();
        QColor fill;
        QColor stroke;
        QColor text;
        bool useGradient = false;
        QColor gradientEnd; // kept while useGradient is off

        // Same colours and gradient, whatever the ids.
        bool sameLook(const Level &other) const;
    };

    static constexpr qsizetype maxLevelsForAdding = 7; // "Add Level" shows up to this many

    QString name;
    QColor background;
    QColor edgeColor;
    QList<Level> levels; // root level first

    // "My Theme" on white with the standard gray edges and five blue levels.
    static ThemeDraft defaults();
    // A stored theme as it is, each colour read from its text.
    static ThemeDraft fromCustomTheme(const CustomTheme &theme);
    // A built-in theme to start from, named after it with " Custom".
    static ThemeDraft fromPreset(const Theme &theme);

    // The name without white space at the ends.
    QString trimmedName() const;
    // A theme needs a name and, to colour topics by depth, at least one level.
    bool canSave() const;
    bool canAddLevel() const { return levels.size() <= maxLevelsForAdding; }
    bool canRemoveLevel() const { return levels.size() >= 2; }

    // Appends a level derived from the last one (its fill and gradient end at 0.7 opacity), or
    // the standard blue one when there is none.
    void addLevel();
    // Removes the level at index; an index out of range does nothing.
    void removeLevel(qsizetype index);

    // The stored form under the given id: colour texts, trimmed name, a gradient end only where
    // the gradient is on.
    CustomTheme toCustomTheme(const QString &id) const;

    // Same name, colours and levels, whatever the levels' ids.
    bool sameContent(const ThemeDraft &other) const;
};
