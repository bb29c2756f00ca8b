/*
 * Paints a fixed-size strip of up to four square swatches of a theme's level fills on a framed box
 * of its background. The swatches are taken once, in the constructor.
 */
#include "settings/ThemeSwatchStrip.h"

#include "model/Color.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

ThemeSwatchStrip::ThemeSwatchStrip(const Theme &theme, QWidget *parent)
    : QWidget(parent)
    , m_background(Color::fromHex(theme.background))
    , m_swatches(ThemeSwatches::first(theme.nodeColors, 4))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ThemeSwatchStrip::sizeHint() const
{
    const int n = int(m_swatches.size());
    // There is a 3-point margin on each side, 16 points per square and 1 point between squares:
    // four squares give 6 + 64 + 3 = 73 by 22, and no squares give 6 by 22.
    return { 2 * 3 + n * 16 + std::max(0, n - 1), 2 * 3 + 16 };
}

void ThemeSwatchStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    ThemeSwatches::paintBox(p, rect(), 4, m_background, this);
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3 + double(i) * 17, 3, 16, 16), 2, 2);
        // Only the start colour is used, so a level with a gradient shows the colour its gradient
        // starts from.
        p.fillPath(path, m_swatches.at(i).from);
    }
}
