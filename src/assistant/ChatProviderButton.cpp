/*
 * Paints a tool button by hand: setState stores the symbol, label and warning flag and asks for
 * new geometry, and sizeHint, minimumSizeHint and paintEvent measure with the same font and
 * widthBesideText. The paint is a tinted rounded fill, the symbol and label from the left, and the
 * chevron and optional triangle kept at the right end, with the label elided to the width left
 * between them.
 */
#include "assistant/ChatProviderButton.h"

#include "draw/SymbolGlyphCache.h"
#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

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
    // InstantPopup opens the attached menu on a press rather than offering a separate arrow.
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
    // Label and warning change the width, so the layout must ask again.
    updateGeometry();
    update();
}

QColor ChatProviderButton::tint() const
{
    // A warning turns the whole button, fill and text, orange.
    return m_warning ? PanelStyle::systemOrange() : PanelStyle::secondary(palette());
}

int ChatProviderButton::widthBesideText() const
{
    // Padding both sides, symbol, a gap after it, a gap before the chevron and the chevron: 16 +
    // 10 + 4 + 4 + 8 = 42; a warning adds 8 + 4 for 54.
    int width = paddingX * 2 + symbolSize + gap + gap + smallSymbol;
    if (m_warning)
        width += smallSymbol + gap;
    return width;
}

QSize ChatProviderButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    return QSize(widthBesideText() + fm.horizontalAdvance(text()), std::max(symbolSize, fm.height()) + paddingY * 2);
}

QSize ChatProviderButton::minimumSizeHint() const
{
    // Short of room, the label gives way down to a few characters; the symbols stay whole.
    const QFontMetrics fm(labelFont());
    // The label may shrink to the width of "Ab…", or to its full width if that is shorter.
    const int shortest = std::min(fm.horizontalAdvance(text()), fm.horizontalAdvance(QStringLiteral("Ab\u2026")));
    return QSize(widthBesideText() + shortest, sizeHint().height());
}

void ChatProviderButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = tint();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    // Pressed doubles the fill's opacity, 0.2 instead of 0.1.
    p.fillPath(shape, PanelStyle::withAlpha(colour, isDown() ? 0.2 : 0.1));
    if (hasFocus()) {
        p.setPen(QPen(PanelStyle::withAlpha(colour, 0.6), 1));
        p.drawPath(shape);
    }
    const QFontMetrics fm(labelFont());
    double x = paddingX;
    const double mid = height() / 2.0;
    SymbolIcon::paint(p, m_symbol, QRectF(x, mid - symbolSize / 2.0, symbolSize, symbolSize), colour);
    x += symbolSize + gap;
    p.setFont(labelFont());
    p.setPen(colour);
    // The label gets the width left after the fixed parts and is elided on the right; with no room
    // left it gets 0.
    const QString shown = fm.elidedText(text(), Qt::ElideRight, std::max(0, width() - widthBesideText()));
    p.drawText(QRectF(x, 0, fm.horizontalAdvance(shown) + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
    // The triangle and the chevron keep to the right end, also when the label is shortened.
    x = width() - paddingX - smallSymbol;
    // The bundled chevron, bold: the desktop's own chevron all but vanishes at this size.
    SymbolGlyphCache::paintVector(
        p, QStringLiteral("chevron.down"), QRectF(x, mid - smallSymbol / 2.0, smallSymbol, smallSymbol), colour, true);
    if (m_warning) {
        // The triangle sits one gap and one small symbol left of the chevron: at 100 px wide the
        // chevron is at 100 − 8 − 8 = 84 and the triangle at 72.
        x -= gap + smallSymbol;
        SymbolIcon::paint(p, QStringLiteral("exclamationmark.triangle.fill"),
            QRectF(x, mid - smallSymbol / 2.0, smallSymbol, smallSymbol), PanelStyle::systemOrange());
    }
}
