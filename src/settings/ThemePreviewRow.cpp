/*
 * Paints up to five of a theme's levels as gradient swatches in one row over a framed box of the
 * theme's background. setTheme stores the colours and asks for a repaint.
 */
#include "settings/ThemePreviewRow.h"

#include "model/Color.h"

#include <QPainter>

ThemePreviewRow::ThemePreviewRow(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ThemePreviewRow::setTheme(const Theme &theme)
{
    m_background = Color::fromHex(theme.background);
    m_swatches = ThemeSwatches::first(theme.nodeColors, 5);
    update();
}

QSize ThemePreviewRow::sizeHint() const
{
    // 16-point swatches with 4 points of padding above and below, the same inset paintEvent uses.
    return { 200, 16 + 2 * 4 };
}

void ThemePreviewRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ThemeSwatches::paintBox(p, rect(), 5, m_background, this);
    if (m_swatches.isEmpty())
        return;
    const QRectF inner = QRectF(rect()).adjusted(4, 4, -4, -4);
    // The 16-high row is centred vertically in the inset area, so a widget taller than its size
    // hint keeps 16-high swatches.
    ThemeSwatches::paintRow(p, QRectF(inner.left(), inner.center().y() - 8, inner.width(), 16), m_swatches, 2, 3);
}
