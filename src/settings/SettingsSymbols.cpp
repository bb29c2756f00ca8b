/*
 * Maps a symbol name to a QPainterPath in a 24 × 24 box and wraps the path in a SymbolEngine icon
 * engine. The engine fills the path, scaled to the largest square centred in the requested rect.
 * The colour is resolved at paint time: an invalid colour takes the application palette's
 * WindowText colour, and disabled mode paints at 40% alpha. "sparkles" is handed to
 * AppIcons::symbol, and unknown names give a null icon.
 */
#include "settings/SettingsSymbols.h"

#include "app/AppIcons.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

#include <cmath>
#include <numbers>

namespace {

// Outlines in a 24 × 24 box; filled with the odd-even rule so inner shapes cut holes.
QPainterPath gear()
{
    QPainterPath path;
    QPolygonF outline;
    // Each tooth uses 4 points, two at radius 10.5 and two at 8.0, giving 32 points in steps of
    // 11.25°. The half-step offset centres the first tooth on 0°, spanning -5.625° to 5.625°.
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double angle = (i - 0.5) * std::numbers::pi * 2 / (teeth * 4);
        const double radius = (i % 4 < 2) ? 10.5 : 8.0;
        outline << QPointF(12 + radius * std::cos(angle), 12 + radius * std::sin(angle));
    }
    path.addPolygon(outline);
    path.closeSubpath();
    // Under the odd-even fill the engine sets, this radius 3.5 circle cuts a hole in the gear.
    path.addEllipse(QPointF(12, 12), 3.5, 3.5);
    return path;
}

QPainterPath paintbrush()
{
    QPainterPath handle;
    handle.moveTo(20.5, 2.5);
    handle.lineTo(22, 4);
    handle.lineTo(12.5, 14.5);
    handle.lineTo(10, 12);
    handle.closeSubpath();
    QPainterPath tip;
    tip.moveTo(9, 13);
    tip.cubicTo(5, 13, 5.5, 17.5, 3, 20.5);
    tip.cubicTo(7.5, 21, 11.5, 19.5, 11.5, 15.5);
    tip.closeSubpath();
    // Uniting the handle and tip gives one outline, so odd-even fill does not hollow out the area
    // where they overlap.
    return handle.united(tip);
}

QPainterPath handTap()
{
    QPainterPath path;
    // The finger and palm rectangles overlap, so simplified merges them into one outline that
    // odd-even fill keeps solid.
    path.addRoundedRect(QRectF(9, 8, 4, 11), 2, 2);
    path.addRoundedRect(QRectF(7, 14, 12, 8), 3, 3);
    QPainterPath hand = path.simplified();
    // The two concentric circles, of radius 5 and 3.8, form a ring under odd-even fill.
    // Subtracting everything from y = 6 down leaves only the upper half of the ring above the
    // fingertip.
    QPainterPath rings;
    rings.addEllipse(QPointF(11, 6), 5, 5);
    rings.addEllipse(QPointF(11, 6), 3.8, 3.8);
    QPainterPath cut;
    cut.addRect(QRectF(0, 6, 24, 18));
    return hand.united(rings.subtracted(cut));
}

QPainterPath palette()
{
    QPainterPath path;
    path.moveTo(12, 2.5);
    path.cubicTo(5.5, 2.5, 2, 7, 2, 12);
    path.cubicTo(2, 17.5, 6.5, 21.5, 12, 21.5);
    path.cubicTo(14, 21.5, 14.5, 20, 13.5, 18.5);
    path.cubicTo(12.5, 17, 13.5, 15.5, 15.5, 15.5);
    path.lineTo(18, 15.5);
    path.cubicTo(20.5, 15.5, 22, 14, 22, 11.5);
    path.cubicTo(22, 6.5, 17.5, 2.5, 12, 2.5);
    path.closeSubpath();
    // The four dots lie inside the palette outline, so odd-even fill makes them holes.
    for (const QPointF c : { QPointF(7, 10.5), QPointF(10, 6.5), QPointF(15, 6.5), QPointF(18, 10.5) })
        path.addEllipse(c, 1.7, 1.7);
    return path;
}

QPainterPath trash()
{
    QPainterPath path;
    path.addRect(QRectF(3.5, 5, 17, 2));
    path.addRect(QRectF(9, 3, 6, 2));
    QPainterPath body;
    body.moveTo(5.5, 8);
    body.lineTo(18.5, 8);
    body.lineTo(17.5, 21);
    body.lineTo(6.5, 21);
    body.closeSubpath();
    // These two slots lie inside the body, so they appear as holes in it.
    body.addRect(QRectF(9.2, 10.5, 1.5, 8));
    body.addRect(QRectF(13.3, 10.5, 1.5, 8));
    path.addPath(body);
    return path;
}

QPainterPath plus()
{
    QPainterPath path;
    path.addRect(QRectF(10.75, 4, 2.5, 16));
    path.addRect(QRectF(4, 10.75, 16, 2.5));
    // The bars overlap in a central square, and simplified merges them so the crossing is not cut
    // out.
    return path.simplified();
}

QPainterPath minusCircle()
{
    QPainterPath path;
    path.addEllipse(QPointF(12, 12), 10, 10);
    // The bar lies inside the circle, so odd-even fill cuts it out as a minus-shaped hole.
    path.addRect(QRectF(6.5, 10.75, 11, 2.5));
    return path;
}

QPainterPath pathFor(const QString &name)
{
    // Names are compared exactly, so any other name reaches the empty path at the end.
    if (name == QLatin1StringView("gearshape"))
        return gear();
    if (name == QLatin1StringView("paintbrush"))
        return paintbrush();
    if (name == QLatin1StringView("hand.tap"))
        return handTap();
    if (name == QLatin1StringView("paintpalette"))
        return palette();
    if (name == QLatin1StringView("trash"))
        return trash();
    if (name == QLatin1StringView("plus"))
        return plus();
    if (name == QLatin1StringView("minus.circle"))
        return minusCircle();
    return {};
}

// Paints one outline at any size, in a fixed colour or the palette's current text colour.
class SymbolEngine : public QIconEngine
{
public:
    SymbolEngine(QPainterPath path, QColor color)
        : m_path(std::move(path))
        , m_color(color)
    {
        // The fill rule is set here for every path, which is what makes the holes described above
        // appear.
        m_path.setFillRule(Qt::OddEvenFill);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // The palette is read on every paint, so an icon without a colour follows appearance
        // changes.
        QColor color = m_color.isValid() ? m_color : QApplication::palette().color(QPalette::WindowText);
        if (mode == QIcon::Disabled)
            color.setAlphaF(0.4f);
        // For example, a 32 × 20 rect gives side 20, a horizontal offset of 6 and a scale of
        // 20/24.
        const double side = std::min(rect.width(), rect.height());
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
        painter->scale(side / 24.0, side / 24.0);
        painter->fillPath(m_path, color);
        painter->restore();
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // The pixmap is filled transparent so that everything outside the path stays see-through.
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }

    // The clone copies the path and colour, so a copied QIcon draws the same symbol.
    QIconEngine *clone() const override { return new SymbolEngine(m_path, m_color); }

private:
    QPainterPath m_path;
    QColor m_color;
};

} // namespace

namespace SettingsSymbols {

QIcon icon(const QString &name, const QColor &color)
{
    // "sparkles" ignores the color argument.
    if (name == QLatin1StringView("sparkles"))
        return AppIcons::symbol(name);
    const QPainterPath path = pathFor(name);
    // An empty path means pathFor did not know the name.
    if (path.isEmpty())
        return {};
    return QIcon(new SymbolEngine(path, color));
}

} // namespace SettingsSymbols
