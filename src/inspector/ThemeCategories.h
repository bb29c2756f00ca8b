#pragma once

#include "model/Theme.h"
#include "widgets/ThemeSwatches.h"

#include <QColor>
#include <QList>
#include <QString>

// How the theme grid groups and draws the themes: the categories in their fixed order, the
// themes each one lists, and the colour stripes of a swatch.
namespace ThemeCategories {

// classic, vibrant, custom.
QList<ThemeCategory> order();
QString title(ThemeCategory category);

// The themes listed under a category, in the order given: for custom those whose id starts with
// "custom_" (whatever their category), for the others those of that category.
QList<Theme> themesIn(ThemeCategory category, const QList<Theme> &all);

// One stripe of a swatch: a gradient from the level's fill to its gradient colour (to the fill
// again for a plain level).
using Stripe = ThemeSwatches::Swatch;
// The stripes of the first three colour levels (fewer when the theme has fewer).
QList<Stripe> stripes(const Theme &theme);

// The theme as the grid applies it: its background written as "#" and six upper-case digits,
// the form every colour the panel writes has.
Theme normalised(const Theme &theme);

} // namespace ThemeCategories
