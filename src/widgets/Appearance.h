#pragma once

#include <QString>

class SettingsStore;

// The application's appearance, from the "appearance" setting: "light" and "dark" (exactly,
// case-sensitive) give Qt's Fusion style with a light or dark palette; anything else, and no
// setting, follows the desktop.
namespace Appearance {

enum class Mode { system, light, dark };

Mode modeFor(const QString &stored);
// Applies the mode to the running application. The desktop's own style and palette are
// remembered on the first call, so "system" can return to them.
void apply(Mode mode);
// Reads "appearance" from the application's settings and applies it.
void applyStored(const SettingsStore &settings);

} // namespace Appearance
