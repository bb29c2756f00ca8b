/*
 * Lists the six status badges a topic can show and pairs each one with its short text, such as
 * "p1" for priority1 or "in-progress".
 */
#pragma once

#include "model/EnumText.h"

// A topic's status badge.
enum class Badge { priority1, priority2, priority3, done, inProgress, blocked };

template <> struct EnumTexts<Badge>
{
    // Holds one pair for every Badge case, so the array size 6 must change with the enum.
    static constexpr std::array<std::pair<Badge, const char *>, 6> cases { {
        { Badge::priority1, "p1" },
        { Badge::priority2, "p2" },
        { Badge::priority3, "p3" },
        { Badge::done, "done" },
        { Badge::inProgress, "in-progress" },
        { Badge::blocked, "blocked" },
    } };
};
