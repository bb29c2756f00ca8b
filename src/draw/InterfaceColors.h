#pragma once

#include <QColor>

// The fixed colours of the interface (not of the map): selection, handles, drop targets and the
// system's named colours the panels use.
namespace InterfaceColors {

inline QColor blue()
{
    return QColor(0x00, 0x7A, 0xFF);
}
inline QColor orange()
{
    return QColor(0xFF, 0x95, 0x00);
}
inline QColor purple()
{
    return QColor(0xAF, 0x52, 0xDE);
}
inline QColor green()
{
    return QColor(0x34, 0xC7, 0x59);
}
inline QColor red()
{
    return QColor(0xFF, 0x3B, 0x30);
}
inline QColor pink()
{
    return QColor(0xFF, 0x2D, 0x55);
}
inline QColor indigo()
{
    return QColor(0x58, 0x56, 0xD6);
}
inline QColor teal()
{
    return QColor(0x30, 0xB0, 0xC7);
}
// A neutral grey that reads on light and dark backgrounds.
inline QColor grey()
{
    return QColor(0x8E, 0x8E, 0x93);
}

// A colour with the given opacity.
inline QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

} // namespace InterfaceColors
