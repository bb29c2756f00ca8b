/*
 * Builds the shared default style once, on the first call, and returns it by reference.
 */
#include "model/NodeStyle.h"

const NodeStyle &NodeStyle::defaultStyle()
{
    static const NodeStyle style { QStringLiteral("#4A148C"), QStringLiteral("#2A0054"), QStringLiteral("#FFFFFF"),
        Shape::roundedRect, 20, false, false, std::nullopt };
    return style;
}
