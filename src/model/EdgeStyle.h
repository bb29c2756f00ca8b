#pragma once

#include "model/EnumText.h"

#include <QString>

// The look of a tree edge.
struct EdgeStyle
{
    enum class ArrowHead { triangle, none };
    enum class TaperEasing { linear, quadraticIn, cubicIn };

    struct TaperConfig
    {
        double startWidth = 6; // at the parent's end
        double endWidth = 2; // at the child's end
        TaperEasing easing = TaperEasing::quadraticIn;

        friend bool operator==(const TaperConfig &, const TaperConfig &) = default;
    };

    QString color;
    bool dashed = false;
    ArrowHead arrowHead = ArrowHead::triangle;
    TaperConfig taper;

    // The style of every edge made outside the editor's own operations:
    // "#3B82A0", solid, triangle, taper 6 to 2 with quadraticIn.
    static const EdgeStyle &standard();

    friend bool operator==(const EdgeStyle &, const EdgeStyle &) = default;
};

template <> struct EnumTexts<EdgeStyle::ArrowHead>
{
    static constexpr std::array<std::pair<EdgeStyle::ArrowHead, const char *>, 2> cases { {
        { EdgeStyle::ArrowHead::triangle, "triangle" },
        { EdgeStyle::ArrowHead::none, "none" },
    } };
};

template <> struct EnumTexts<EdgeStyle::TaperEasing>
{
    static constexpr std::array<std::pair<EdgeStyle::TaperEasing, const char *>, 3> cases { {
        { EdgeStyle::TaperEasing::linear, "linear" },
        { EdgeStyle::TaperEasing::quadraticIn, "quadraticIn" },
        { EdgeStyle::TaperEasing::cubicIn, "cubicIn" },
    } };
};
