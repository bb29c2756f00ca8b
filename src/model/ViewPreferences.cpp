/*
 * Reads each view preference from the settings store. Switches go through flag, which treats a
 * missing key as on. The two sizes go through number, which falls back to the default on a
 * missing, non-numeric or infinite value and clamps the rest. The sidebar tab comes back as
 * stored.
 */
#include "model/ViewPreferences.h"

#include "model/SettingsStore.h"

#include <algorithm>
#include <cmath>

namespace ViewPreferences {

namespace {

bool flag(const SettingsStore &settings, const QString &key)
{
    // A missing key reads as true, so every switch starts on.
    return settings.value(key, true).toBool();
}

double number(const SettingsStore &settings, const QString &key, double fallback, double min, double max)
{
    bool ok = false;
    const double value = settings.value(key).toDouble(&ok);
    // A stored "abc" fails the conversion and a stored infinity is not finite; both give the
    // fallback, not the range's end.
    if (!ok || !std::isfinite(value))
        return fallback;
    // Example: a corner radius of 35 reads as 20, and -3 as 0.
    return std::clamp(value, min, max);
}

} // namespace

bool showMiniMap(const SettingsStore &settings)
{
    return flag(settings, showMiniMapKey);
}

bool showBreadcrumbs(const SettingsStore &settings)
{
    return flag(settings, showBreadcrumbsKey);
}

bool animationsEnabled(const SettingsStore &settings)
{
    return flag(settings, animationsEnabledKey);
}

bool editOnDoubleClick(const SettingsStore &settings)
{
    return flag(settings, editOnDoubleClickKey);
}

bool createChildOnTab(const SettingsStore &settings)
{
    return flag(settings, createChildOnTabKey);
}

double nodeCornerRadius(const SettingsStore &settings)
{
    return number(settings, nodeCornerRadiusKey, defaultNodeCornerRadius, minNodeCornerRadius, maxNodeCornerRadius);
}

double edgeThicknessScale(const SettingsStore &settings)
{
    return number(
        settings, edgeThicknessScaleKey, defaultEdgeThicknessScale, minEdgeThicknessScale, maxEdgeThicknessScale);
}

bool sidebarDefaultOpen(const SettingsStore &settings)
{
    return flag(settings, sidebarDefaultOpenKey);
}

QString sidebarDefaultTab(const SettingsStore &settings)
{
    return settings.value(sidebarDefaultTabKey, defaultSidebarTab).toString();
}

} // namespace ViewPreferences
