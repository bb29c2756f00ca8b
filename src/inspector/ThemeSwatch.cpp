/*
 * Draws one theme as a button: a rounded box in the theme's background, a row of up to three
 * colour stripes at the top when the theme has any, and the theme's name centred below in a colour
 * that contrasts with that background. sizeHint uses the same padding, stripe height and gap as
 * paintEvent, so the hint leaves room for exactly what is painted.
 */
#include "inspector/ThemeSwatch.h"

#include "inspector/ThemeCategories.h"
#include "model/Color.h"
#include "widgets/ThemeSwatches.h"
#include "widgets/UiStyle.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int padding = 4;
constexpr int stripeHeight = 14;
constexpr int gap = 2;

} // namespace

ThemeSwatch::ThemeSwatch(const Theme &theme, QWidget *parent)
    : QAbstractButton(parent)
    , m_theme(theme)
{
    setFont(UiStyle::fontOfSize(11));
    setToolTip(theme.name);
    setAccessibleName(theme.name);
    setCursor(Qt::PointingHandCursor);
    // An expanding width lets the grid's stretched columns widen the swatch, while the height
    // stays at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor ThemeSwatch::nameColor() const
{
    return Color::contrastingText(m_theme.background);
}

QSize ThemeSwatch::sizeHint() const
{
    const QFontMetrics fm(font());
    // Without stripes, the stripe band and its gap take no height.
    const int stripes = ThemeCategories::stripes(m_theme).isEmpty() ? 0 : stripeHeight + gap;
    // At least 40 px wide. For a name 60 px wide the hint is 68 wide and 8 + 16 + the font height
    // tall.
    return { std::max(40, fm.horizontalAdvance(m_theme.name) + 2 * padding), padding * 2 + stripes + fm.height() };
}

QSize ThemeSwatch::minimumSizeHint() const
{
    // The width can shrink to 10 px, with the name then elided; the height cannot shrink.
    return { 10, sizeHint().height() };
}

void ThemeSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1 px border is drawn on whole pixels inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    p.fillPath(shape, Color::fromHex(m_theme.background));
    p.setPen(QPen(QColor(128, 128, 128, 77), 1));
    p.drawPath(shape);

    const QRectF inner = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    const QList<ThemeCategories::Stripe> stripes = ThemeCategories::stripes(m_theme);
    double top = inner.top();
    if (!stripes.isEmpty()) {
        ThemeSwatches::paintRow(p, QRectF(inner.left(), top, inner.width(), stripeHeight), stripes, gap * 0.5, 2);
        // The name box starts below the stripes and their gap, or at the inner top when there are
        // no stripes.
        top += stripeHeight + gap;
    }
    p.setPen(nameColor());
    const QRectF nameBox(inner.left(), top, inner.width(), inner.bottom() - top);
    p.drawText(nameBox, Qt::AlignHCenter | Qt::AlignVCenter,
        QFontMetrics(font()).elidedText(m_theme.name, Qt::ElideRight, int(nameBox.width())));
    if (isDown()) {
        p.setPen(Qt::NoPen);
        p.fillPath(shape, QColor(0, 0, 0, 30));
    }
    // The focus ring is drawn last, over the press shade.
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
    }
}
