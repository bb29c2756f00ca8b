/*
 * Shared helpers for the small theme pictures: taking the fill colours of the first levels, and
 * drawing the framed background box.
 */
#include "settings/ThemeSwatches.h"

#include "model/Color.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace ThemeSwatches {

QList<Swatch> first(const QList<Theme::NodeColorSet> &levels, int limit)
{
    QList<Swatch> list;
    // The loop stops at whichever comes first, the number of levels or the limit; a limit of zero
    // or less gives an empty list.
    for (qsizetype i = 0; i < levels.size() && i < limit; ++i) {
        const Theme::NodeColorSet &level = levels.at(i);
        const QColor from = Color::fromHex(level.fill);
        // Without a gradient end, to equals from, which gives a plain fill.
        list.append({ from, level.fillGradient ? Color::fromHex(*level.fillGradient) : from });
    }
    return list;
}

void paintBox(QPainter &painter, const QRectF &rect, double radius, const QColor &background, const QWidget *widget)
{
    // The outline is the widget's text colour at 30% opacity, so it follows both light and dark
    // palettes.
    QColor outline = widget->palette().color(QPalette::WindowText);
    outline.setAlphaF(0.3f);
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, background);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(path);
}

} // namespace ThemeSwatches
