/*
 * Builds the look from two stored view preferences.
 */
#include "draw/MapLook.h"

MapLook MapLook::fromSettings(const SettingsStore &settings)
{
    return MapLook { ViewPreferences::nodeCornerRadius(settings), ViewPreferences::edgeThicknessScale(settings) };
}
