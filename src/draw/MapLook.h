#pragma once

#include "model/ViewPreferences.h"

class SettingsStore;

// The user's appearance settings that change how topics and edges are drawn, on the canvas and in
// PNG and PDF pictures: not part of the map. The defaults draw exactly the plain look.
struct MapLook
{
    double cornerRadius = ViewPreferences::defaultNodeCornerRadius; // of every topic's box, in points
    // Multiplies the drawn width of tree edges (their tapered bodies and arrow heads) and relationships.
    double edgeWidthScale = ViewPreferences::defaultEdgeThicknessScale;

    // "nodeCornerRadius" and "edgeThicknessScale", each its default while missing or of no use.
    static MapLook fromSettings(const SettingsStore &settings);

    friend bool operator==(const MapLook &, const MapLook &) = default;
};
