/*
 * Builds the panels' fonts from the application font and their colours from a palette or from
 * fixed values.
 */
#include "panels/PanelStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

namespace PanelStyle {

QFont font(double pixelSize, QFont::Weight weight)
{
    QFont f = QGuiApplication::font();
    // Fractional sizes round to the nearest whole pixel.
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(weight);
    return f;
}

QColor accent(const QPalette &palette)
{
    // Taken from the Active group, so the accent does not change when the window is inactive.
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor primary(const QPalette &palette)
{
    return palette.color(QPalette::WindowText);
}

QColor secondary(const QPalette &palette)
{
    return withAlpha(palette.color(QPalette::WindowText), 0.55);
}

QColor grey()
{
    return QColor(0x8E, 0x8E, 0x93);
}

QColor withAlpha(QColor color, double alpha)
{
    // Multiplies rather than sets, so a translucent colour stays proportionally lighter; e.g.
    // opacity 0.5 with alpha 0.55 gives 0.275.
    color.setAlphaF(float(color.alphaF() * alpha));
    return color;
}

QColor systemBlue()
{
    return QColor(0x00, 0x7A, 0xFF);
}
QColor systemPurple()
{
    return QColor(0xAF, 0x52, 0xDE);
}
QColor systemOrange()
{
    return QColor(0xFF, 0x95, 0x00);
}
QColor systemPink()
{
    return QColor(0xFF, 0x2D, 0x55);
}
QColor systemIndigo()
{
    return QColor(0x58, 0x56, 0xD6);
}
QColor systemTeal()
{
    return QColor(0x30, 0xB0, 0xC7);
}
QColor systemGreen()
{
    return QColor(0x34, 0xC7, 0x59);
}
QColor systemRed()
{
    return QColor(0xFF, 0x3B, 0x30);
}

} // namespace PanelStyle
