/*
 * Turns a theme's level colours into swatches and paints them. first reads each level's hex fill
 * and optional gradient end, paintBox draws the outlined background, and paintRow lays the
 * swatches across a row as equal rounded bars.
 */
#include "widgets/ThemeSwatches.h"

#include "model/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace ThemeSwatches {

QList<Swatch> first(const QList<Theme::NodeColorSet> &levels, int limit)
{
    QList<Swatch> list;
    for (qsizetype i = 0; i < levels.size() && i < limit; ++i) {
        const Theme::NodeColorSet &level = levels.at(i);
        const QColor from = Color::fromHex(level.fill);
        // A level without fillGradient gets the same colour at both ends, so it paints plain.
        list.append({ from, level.fillGradient ? Color::fromHex(*level.fillGradient) : from });
    }
    return list;
}

void paintBox(QPainter &painter, const QRectF &rect, double radius, const QColor &background, const QWidget *widget)
{
    QColor outline = widget->palette().color(QPalette::WindowText);
    outline.setAlphaF(0.3f);
    QPainterPath path;
    // Insetting by half a pixel keeps the 1-pixel pen, centred on the path, inside rect.
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.fillPath(path, background);
    painter.setPen(QPen(outline, 1));
    painter.drawPath(path);
}

void paintRow(QPainter &painter, const QRectF &row, const QList<Swatch> &swatches, double spacing, double radius)
{
    // The early return also keeps n from being zero in the division below.
    if (swatches.isEmpty())
        return;
    const double n = double(swatches.size());
    // Example: a row 100 wide, 3 swatches, spacing 5 gives bars (100 - 10) / 3 = 30 wide, starting
    // at 0, 35 and 70.
    const double width = (row.width() - spacing * (n - 1)) / n;
    for (qsizetype i = 0; i < swatches.size(); ++i) {
        const QRectF bar(row.left() + double(i) * (width + spacing), row.top(), width, row.height());
        QLinearGradient gradient(bar.topLeft(), bar.bottomRight());
        gradient.setColorAt(0, swatches.at(i).from);
        gradient.setColorAt(1, swatches.at(i).to);
        QPainterPath path;
        path.addRoundedRect(bar, radius, radius);
        painter.fillPath(path, gradient);
    }
}

} // namespace ThemeSwatches
