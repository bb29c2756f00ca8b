/*
 * Lists the Default Theme picker's rows and finds the theme to preview for a stored id. Both go
 * through the built-in themes before the custom ones, so in previewed a built-in theme wins over a
 * custom theme that matches too.
 */
#include "settings/DefaultThemeChoices.h"

namespace DefaultThemeChoices {

QList<Entry> entries(const QList<CustomTheme> &customThemes)
{
    QList<Entry> list;
    for (const Theme &theme : Theme::builtIn())
        list.append({ theme.name, theme.id });
    if (!customThemes.isEmpty()) {
        // The separator row has an empty label and value, and is added only when custom themes
        // follow it.
        list.append({ QString(), QString(), true });
        for (const CustomTheme &theme : customThemes)
            list.append({ theme.name, theme.toTheme().id });
    }
    return list;
}

std::optional<Theme> previewed(const QString &stored, const QList<CustomTheme> &customThemes)
{
    // For example, a stored "ocean" also matches a theme whose id is "custom_ocean".
    const QString prefixed = QStringLiteral("custom_") + stored;
    const auto matches = [&](const QString &id) { return id == stored || id == prefixed; };
    for (const Theme &theme : Theme::builtIn())
        if (matches(theme.id))
            return theme;
    for (const CustomTheme &custom : customThemes) {
        Theme theme = custom.toTheme();
        if (matches(theme.id))
            return theme;
    }
    return std::nullopt;
}

} // namespace DefaultThemeChoices
