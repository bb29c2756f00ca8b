/*
 * Builds panel fonts from the application font with the pixel size rounded to whole pixels, and
 * reads the palette colours the panels call accent and primary.
 */
#include "widgets/PanelStyle.h"

#include <QGuiApplication>
#include <QPalette>

namespace PanelStyle {

QFont font(double pixelSize, QFont::Weight weight)
{
    QFont f = QGuiApplication::font();
    f.setPixelSize(qRound(pixelSize));
    f.setWeight(weight);
    return f;
}

QColor accent(const QPalette &palette)
{
    return palette.color(QPalette::Active, QPalette::Highlight);
}

QColor primary(const QPalette &palette)
{
    return palette.color(QPalette::WindowText);
}

} // namespace PanelStyle
