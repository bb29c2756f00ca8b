#pragma once

#include <QString>

class SettingsStore;

// The settings window's choices that change what the user sees and how the canvas answers, read
// with the defaults the window shows: a user who never opens the window gets the plain behaviour.
// They are views of the map, never part of a document. Each reader gives the default for a value
// that is missing or of no use, and brings a number within the range its slider offers.
namespace ViewPreferences {

inline const QString showMiniMapKey = QStringLiteral("showMiniMap");
inline const QString showBreadcrumbsKey = QStringLiteral("showBreadcrumbs");
inline const QString animationsEnabledKey = QStringLiteral("animationsEnabled");
inline const QString editOnDoubleClickKey = QStringLiteral("editOnDoubleClick");
inline const QString createChildOnTabKey = QStringLiteral("createChildOnTab");
inline const QString nodeCornerRadiusKey = QStringLiteral("nodeCornerRadius");
inline const QString edgeThicknessScaleKey = QStringLiteral("edgeThicknessScale");
inline const QString sidebarDefaultOpenKey = QStringLiteral("sidebarDefaultOpen");
inline const QString sidebarDefaultTabKey = QStringLiteral("sidebarDefaultTab");

constexpr double defaultNodeCornerRadius = 6;
constexpr double minNodeCornerRadius = 0;
constexpr double maxNodeCornerRadius = 20;
constexpr double defaultEdgeThicknessScale = 1;
constexpr double minEdgeThicknessScale = 0.5;
constexpr double maxEdgeThicknessScale = 2;
inline const QString defaultSidebarTab = QStringLiteral("aiChat");

bool showMiniMap(const SettingsStore &settings);
bool showBreadcrumbs(const SettingsStore &settings);
// Off: zooms, fits and scrolls that would travel jump at once.
bool animationsEnabled(const SettingsStore &settings);
// Off: a double click on a topic only selects it.
bool editOnDoubleClick(const SettingsStore &settings);
// Off: Tab on the canvas is not the canvas's key.
bool createChildOnTab(const SettingsStore &settings);
// The corner radius of every topic's box, in points.
double nodeCornerRadius(const SettingsStore &settings);
// The factor on the drawn width of tree edges and relationships.
double edgeThicknessScale(const SettingsStore &settings);
// Off: the window starts with its sidebar closed; on, the sidebar keeps the state it was left in.
bool sidebarDefaultOpen(const SettingsStore &settings);
// The raw value of the tab the sidebar shows at launch, as stored (the caller checks it).
QString sidebarDefaultTab(const SettingsStore &settings);

} // namespace ViewPreferences
