#pragma once

#include <QColor>
#include <QFont>

class QPalette;
class QWidget;

// The fonts and colours the navigation panels share. Sizes are in device-independent pixels,
// the unit every panel's layout is measured in, so text keeps its place in the layout.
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
QColor secondary(const QPalette &palette);
// A neutral grey that reads on light and dark backgrounds.
QColor grey();
// A colour with its opacity multiplied by alpha.
QColor withAlpha(QColor color, double alpha);

// The system's standard named colours.
QColor systemBlue();
QColor systemPurple();
QColor systemOrange();
QColor systemPink();
QColor systemIndigo();
QColor systemTeal();
QColor systemGreen();
QColor systemRed();

} // namespace PanelStyle
