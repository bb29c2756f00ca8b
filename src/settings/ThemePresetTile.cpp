/*
 * Paints a built-in theme as a clickable tile: a rounded box in the theme's background colour, a
 * smaller inset swatch with a dot in its first level's fill, and the name below in a contrasting
 * colour. The outline grows darker with the button's state. The size hint and the painting use the
 * same 3-point margins, 22-point swatch and 2-point gap, so a change to one has to be made in the
 * other too.
 */
#include "settings/ThemePresetTile.h"

#include "model/Color.h"
#include "widgets/UiStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

QFont nameFont()
{
    return UiStyle::fontOfSize(9, QFont::Medium);
}

} // namespace

ThemePresetTile::ThemePresetTile(const Theme &theme, QWidget *parent)
    : QAbstractButton(parent)
    , m_theme(theme)
{
    setObjectName(QStringLiteral("preset_") + theme.id);
    setText(theme.name);
    setToolTip(theme.name);
    setAccessibleName(theme.name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ThemePresetTile::sizeHint() const
{
    // With a 12-pixel font height the tile is 3 + 22 + 2 + 12 + 3 = 42 high; 48 is only the
    // preferred width.
    return { 48, 3 + 22 + 2 + QFontMetrics(nameFont()).height() + 3 };
}

QSize ThemePresetTile::minimumSizeHint() const
{
    // The width may shrink to 10 so tiles can share a narrow row; the name is then shortened in
    // paintEvent.
    return { 10, sizeHint().height() };
}

void ThemePresetTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor background = Color::fromHex(m_theme.background);
    QColor outline = palette().color(QPalette::WindowText);
    // The outline is the text colour at 0.6 opacity while pressed, 0.45 on hover or focus, and 0.3
    // otherwise.
    outline.setAlphaF(isDown() ? 0.6f : (underMouse() || hasFocus() ? 0.45f : 0.3f));

    QPainterPath tile;
    // The half-pixel inset keeps the 1-pixel outline inside the widget and on pixel centres.
    tile.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(tile, background);
    p.setPen(QPen(outline, 1));
    p.drawPath(tile);

    const QRectF swatch(3.5, 3.5, width() - 7, 22);
    QPainterPath swatchPath;
    swatchPath.addRoundedRect(swatch, 4, 4);
    p.fillPath(swatchPath, background);
    p.drawPath(swatchPath);
    // A theme without levels gets an empty swatch with no dot.
    if (!m_theme.nodeColors.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(Color::fromHex(m_theme.nodeColors.constFirst().fill));
        p.drawEllipse(swatch.center(), 5, 5);
    }

    p.setFont(nameFont());
    p.setPen(Color::contrastingText(m_theme.background));
    const QRect nameRect(3, 3 + 22 + 2, width() - 6, QFontMetrics(nameFont()).height());
    p.drawText(
        nameRect, Qt::AlignCenter, QFontMetrics(nameFont()).elidedText(m_theme.name, Qt::ElideRight, nameRect.width()));
}
