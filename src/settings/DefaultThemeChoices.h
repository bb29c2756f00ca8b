#pragma once

#include "model/CustomTheme.h"
#include "model/Theme.h"

#include <QList>
#include <QString>

#include <optional>

// The entries of the "Default Theme" picker and the theme its preview shows.
namespace DefaultThemeChoices {

// One picker row: a theme (label and stored value), or the separator before the custom themes.
struct Entry
{
    QString label;
    QString value;
    bool separator = false;

    friend bool operator==(const Entry &, const Entry &) = default;
};

// The built-in themes, then (only when there are custom themes) a separator and every custom
// theme, standing for "custom_" followed by its id.
QList<Entry> entries(const QList<CustomTheme> &customThemes);

// The first of the built-in and then the custom themes whose id is stored, or "custom_" and
// stored (so a custom theme's bare id is found too); none when no theme matches.
std::optional<Theme> previewed(const QString &stored, const QList<CustomTheme> &customThemes);

} // namespace DefaultThemeChoices
