/*
 * Builds the shared default edge style once, on first use, and returns it.
 */
#include "model/EdgeStyle.h"

const EdgeStyle &EdgeStyle::standard()
{
    static const EdgeStyle style { QStringLiteral("#3B82A0"), false, ArrowHead::triangle,
        TaperConfig { 6, 2, TaperEasing::quadraticIn } };
    return style;
}
