#pragma once

#include "model/EnumText.h"

#include <QString>

#include <optional>

// The look of a topic.
struct NodeStyle
{
    enum class Shape { roundedRect, circle, rectangle, ellipse };

    QString fill;
    QString stroke;
    QString textColor;
    Shape shape = Shape::roundedRect;
    double iconSize = 20;
    bool bold = false;
    bool italic = false;
    std::optional<QString> fillGradient; // second colour of a gradient that starts at fill

    // The shared default topic style ("#4A148C" on "#2A0054", white text, rounded).
    static const NodeStyle &defaultStyle();

    friend bool operator==(const NodeStyle &, const NodeStyle &) = default;
};

template <> struct EnumTexts<NodeStyle::Shape>
{
    static constexpr std::array<std::pair<NodeStyle::Shape, const char *>, 4> cases { {
        { NodeStyle::Shape::roundedRect, "rounded-rect" },
        { NodeStyle::Shape::circle, "circle" },
        { NodeStyle::Shape::rectangle, "rectangle" },
        { NodeStyle::Shape::ellipse, "ellipse" },
    } };
};
