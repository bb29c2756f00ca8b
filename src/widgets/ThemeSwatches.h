#pragma once

#include "model/Theme.h"

#include <QColor>
#include <QList>
#include <QRectF>

class QPainter;
class QWidget;

// The swatches of a theme's first depth levels, as the theme grid of the side panel, the
// default-theme preview of the settings window and the theme manager's rows draw them.
namespace ThemeSwatches {

// One level's swatch: a gradient from `from` to `to` (the same colour for a plain fill).
struct Swatch
{
    QColor from;
    QColor to;

    friend bool operator==(const Swatch &, const Swatch &) = default;
};

// The swatches of the first `limit` levels (fewer when there are fewer).
QList<Swatch> first(const QList<Theme::NodeColorSet> &levels, int limit);

// The rounded box the swatches lie on: the theme's background, outlined in the widget's text
// colour at 0.3 opacity.
void paintBox(QPainter &painter, const QRectF &rect, double radius, const QColor &background, const QWidget *widget);

// The swatches side by side across row, spacing apart, as rounded gradient bars.
void paintRow(QPainter &painter, const QRectF &row, const QList<Swatch> &swatches, double spacing, double radius);

} // namespace ThemeSwatches
