#pragma once

#include "model/CustomTheme.h"

#include <QString>

#include <optional>

class CustomThemeStore;
struct ThemeDraft;

// Writes the theme builder's draft into the custom-theme store.
namespace ThemeSaving {

// Stores the draft and returns the stored theme; none when the draft can't be saved (blank
// name, or no levels), which stores nothing. With the id of the theme the builder loaded, that
// theme is replaced in place; if it was deleted meanwhile, the draft is appended under that id
// so the user's edit is not lost. Without an id, the draft is appended under a fresh id.
std::optional<CustomTheme> save(
    CustomThemeStore &store, const ThemeDraft &draft, const std::optional<QString> &loadedId);

} // namespace ThemeSaving
