/*
 * Turns a theme builder draft into a stored custom theme, reusing the id of the loaded theme or
 * making a new one.
 */
#include "settings/ThemeSaving.h"

#include "model/CustomThemeStore.h"
#include "settings/ThemeDraft.h"

#include <QUuid>

#include <algorithm>

namespace ThemeSaving {

std::optional<CustomTheme> save(
    CustomThemeStore &store, const ThemeDraft &draft, const std::optional<QString> &loadedId)
{
    if (!draft.canSave())
        return std::nullopt;
    // A new id is an upper-case UUID without braces.
    const QString id = loadedId.value_or(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    const CustomTheme theme = draft.toCustomTheme(id);
    const auto &stored = store.themes();
    // Whether the theme exists is checked against the store at the moment of saving, so a loaded
    // theme that was deleted in the meantime takes the append branch under its old id.
    const bool exists = std::any_of(stored.cbegin(), stored.cend(), [&id](const CustomTheme &t) { return t.id == id; });
    if (exists) {
        store.update(theme);
    } else {
        store.append(theme);
        store.save();
    }
    return theme;
}

} // namespace ThemeSaving
