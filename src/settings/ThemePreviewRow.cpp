#include "settings/ThemePreviewRow.h"

#include "model/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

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
    const double spacing = 2;
    const double width = (inner.width() - spacing * double(m_swatches.size() - 1)) / double(m_swatches.size());
    const double top = inner.center().y() - 8;
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        const QRectF swatch(inner.left() + double(i) * (width + spacing), top, width, 16);
        QLinearGradient gradient(swatch.topLeft(), swatch.bottomRight());
        gradient.setColorAt(0, m_swatches.at(i).from);
        gradient.setColorAt(1, m_swatches.at(i).to);
        QPainterPath path;
        path.addRoundedRect(swatch, 3, 3);
        p.fillPath(path, gradient);
    }
}
