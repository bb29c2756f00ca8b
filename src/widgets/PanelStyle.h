#pragma once

#include "draw/InterfaceColors.h"
#include "widgets/UiStyle.h"

#include <QColor>
#include <QFont>

class QPalette;

// The fonts and colours the navigation panels share. Sizes are in device-independent pixels,
// the unit every panel's layout is measured in, so text keeps its place in the layout; the
// colours are the interface's own (InterfaceColors, UiStyle) under the names the panels use.
namespace PanelStyle {

// The application's font at the given pixel size and weight.
QFont font(double pixelSize, QFont::Weight weight = QFont::Normal);

// Named text styles of the panels.
inline QFont headline()
{
    return font(13, QFont::DemiBold);
}
inline QFont body()
{
    return font(13);
}
inline QFont callout()
{
    return font(12);
}
inline QFont caption()
{
    return font(10);
}
inline QFont caption2()
{
    return font(10);
}
inline QFont title2()
{
    return font(17);
}

// The accent (selection) colour, the primary and the secondary text colour of a palette.
QColor accent(const QPalette &palette);
QColor primary(const QPalette &palette);
inline QColor secondary(const QPalette &palette)
{
    return UiStyle::secondaryColor(palette);
}
// A neutral grey that reads on light and dark backgrounds.
inline QColor grey()
{
    return InterfaceColors::grey();
}
// A colour with its opacity multiplied by alpha.
using InterfaceColors::withAlpha;

// The system's standard named colours.
inline QColor systemBlue()
{
    return InterfaceColors::blue();
}
inline QColor systemPurple()
{
    return InterfaceColors::purple();
}
inline QColor systemOrange()
{
    return InterfaceColors::orange();
}
inline QColor systemPink()
{
    return InterfaceColors::pink();
}
inline QColor systemIndigo()
{
    return InterfaceColors::indigo();
}
inline QColor systemTeal()
{
    return InterfaceColors::teal();
}
inline QColor systemGreen()
{
    return InterfaceColors::green();
}
inline QColor systemRed()
{
    return InterfaceColors::red();
}

} // namespace PanelStyle
