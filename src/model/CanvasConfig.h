#pragma once

#include <QString>

#include <optional>

// Canvas-wide settings of a map. The member defaults are those of a new map.
struct CanvasConfig
{
    QString background = QStringLiteral("#FAF8F2");
    bool grid = true;
    bool snap = true;
    std::optional<QString> themeId; // the theme last applied to the map

    friend bool operator==(const CanvasConfig &, const CanvasConfig &) = default;
};
