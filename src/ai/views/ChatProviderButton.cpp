/*
 * Draws a compact menu button itself instead of through the style. It paints a rounded tinted
 * background, then from left to right a symbol, the label, an optional warning triangle and a down
 * chevron. setState stores the symbol and warning flag and asks for new geometry. sizeHint and
 * paintEvent use the same padding, gap and symbol sizes, so the content they paint fits the hinted
 * width.
 */
#include "ai/views/ChatProviderButton.h"

#include "canvas/SymbolIcon.h"
#include "panels/PanelStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 8;
constexpr int paddingY = 4;
constexpr int gap = 4;
constexpr int symbolSize = 10;
constexpr int smallSymbol = 8;

QFont labelFont()
{
    return PanelStyle::font(11, QFont::Medium);
}

} // namespace

ChatProviderButton::ChatProviderButton(QWidget *parent)
    : QToolButton(parent)
{
    // InstantPopup opens the attached menu on a press anywhere on the button, with no separate
    // arrow area.
    setPopupMode(QToolButton::InstantPopup);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void ChatProviderButton::setState(const QString &symbol, const QString &label, bool warning)
{
    m_symbol = symbol;
    m_warning = warning;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

QColor ChatProviderButton::tint() const
{
    // In the warning state, everything painted in this tint turns orange: background, focus
    // outline, symbol, label and chevron.
    return m_warning ? PanelStyle::systemOrange() : PanelStyle::secondary(palette());
}

QSize ChatProviderButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // The width adds the pieces paintEvent lays out, in order: padding, symbol, gap, label, gap,
    // chevron, padding. The warning triangle adds one more small symbol and gap.
    int width = paddingX * 2 + symbolSize + gap + fm.horizontalAdvance(text()) + gap + smallSymbol;
    if (m_warning)
        width += smallSymbol + gap;
    return QSize(width, std::max(symbolSize, fm.height()) + paddingY * 2);
}

void ChatProviderButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = tint();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    // A pressed button gets a stronger fill: 0.2 alpha instead of 0.1.
    p.fillPath(shape, PanelStyle::withAlpha(colour, isDown() ? 0.2 : 0.1));
    if (hasFocus()) {
        p.setPen(QPen(PanelStyle::withAlpha(colour, 0.6), 1));
        p.drawPath(shape);
    }
    const QFontMetrics fm(labelFont());
    double x = paddingX;
    const double mid = height() / 2.0;
    // Each symbol is centred vertically on the button's middle line, so a taller label font does
    // not move the symbols off centre.
    SymbolIcon::paint(p, m_symbol, QRectF(x, mid - symbolSize / 2.0, symbolSize, symbolSize), colour);
    x += symbolSize + gap;
    p.setFont(labelFont());
    p.setPen(colour);
    const int textWidth = fm.horizontalAdvance(text());
    p.drawText(QRectF(x, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
    x += textWidth + gap;
    if (m_warning) {
        SymbolIcon::paint(p, QStringLiteral("exclamationmark.triangle.fill"),
            QRectF(x, mid - smallSymbol / 2.0, smallSymbol, smallSymbol), PanelStyle::systemOrange());
        x += smallSymbol + gap;
    }
    // Bold: at this small size the plain weight would all but vanish.
    SymbolIcon::paint(
        p, QStringLiteral("chevron.down"), QRectF(x, mid - smallSymbol / 2.0, smallSymbol, smallSymbol), colour, true);
}
