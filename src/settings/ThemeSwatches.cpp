#include "settings/ThemeSwatches.h"

#include "model/Color.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ThemeSwatches {

QList<Swatch> first(const QList<Theme::NodeColorSet> &levels, int limit)
{
    QList<Swatch> list;
    for (qsizetype i = 0; i < levels.size() && i < limit; ++i) {
        const Theme::NodeColorSet &level = levels.at(i);
        const QColor from = Color::fromHex(level.fill);
        list.append({ from, level.fillGradient ? Color::fromHex(*level.fillGradient) : from });
    }
    return list;
}

} // namespace ThemeSwatches

namespace {

// The outline of a swatch box: the secondary text colour at 0.3 opacity.
QColor outlineColor(const QWidget *widget)
{
    QColor c = widget->palette().color(QPalette::WindowText);
    c.setAlphaF(0.3f);
    return c;
}

void paintBox(QPainter &p, const QRectF &rect, double radius, const QColor &fill, const QColor &outline)
{
    QPainterPath path;
    path.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    p.fillPath(path, fill);
    p.setPen(QPen(outline, 1));
    p.drawPath(path);
}

} // namespace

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
    paintBox(p, rect(), 5, m_background, outlineColor(this));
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
    return { 2 * 3 + n * 16 + std::max(0, n - 1), 2 * 3 + 16 };
}

void ThemeSwatchStrip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintBox(p, rect(), 4, m_background, outlineColor(this));
    for (qsizetype i = 0; i < m_swatches.size(); ++i) {
        QPainterPath path;
        path.addRoundedRect(QRectF(3 + double(i) * 17, 3, 16, 16), 2, 2);
        p.fillPath(path, m_swatches.at(i).from);
    }
}
