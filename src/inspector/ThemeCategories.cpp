/*
 * Groups and labels themes for the theme grid: a fixed order of three categories, titles
 * translated under the "ThemeCategories" context, a filter that picks each category's themes, the
 * stripes of a swatch, and a background rewritten in one hex form.
 */
#include "inspector/ThemeCategories.h"

#include "model/Color.h"

#include <QCoreApplication>

namespace ThemeCategories {

QList<ThemeCategory> order()
{
    return { ThemeCategory::classic, ThemeCategory::vibrant, ThemeCategory::custom };
}

QString title(ThemeCategory category)
{
    switch (category) {
    case ThemeCategory::classic:
        return QCoreApplication::translate("ThemeCategories", "Classic");
    case ThemeCategory::vibrant:
        return QCoreApplication::translate("ThemeCategories", "Vibrant");
    case ThemeCategory::custom:
        return QCoreApplication::translate("ThemeCategories", "Custom");
    }
    // Reached only for a value outside the three enumerators, and gives an empty title.
    return {};
}

QList<Theme> themesIn(ThemeCategory category, const QList<Theme> &all)
{
    QList<Theme> out;
    for (const Theme &t : all) {
        const bool listed
            = category == ThemeCategory::custom ? t.id.startsWith(QLatin1String("custom_")) : t.category == category;
        if (listed)
            out.append(t);
    }
    return out;
}

QList<Stripe> stripes(const Theme &theme)
{
    return ThemeSwatches::first(theme.nodeColors, 3);
}

Theme normalised(const Theme &theme)
{
    Theme t = theme;
    // Round-trips the background through Color, so it is parsed and written back in the form
    // Color::toHex gives.
    t.background = Color::toHex(Color::fromHex(theme.background));
    return t;
}

} // namespace ThemeCategories
