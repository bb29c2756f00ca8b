/*
 * Paints the apply button by hand as a purple capsule, darker while pressed and outlined in white
 * while it has keyboard focus, holding a white plus symbol and the label. sizeHint and paintEvent
 * share the padding, symbol size, gap and font, so the measured width is the width of what gets
 * drawn.
 */
#include "assistant/ChatActionButton.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 12;
constexpr int paddingY = 5;
constexpr int symbolSize = 12;
constexpr int gap = 4;

QFont labelFont()
{
    return PanelStyle::font(11, QFont::Medium);
}

} // namespace

ChatActionButton::ChatActionButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setText(QStringLiteral("Apply to Map"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize ChatActionButton::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // Width is padding on both sides plus symbol, gap and label advance; height is the taller of
    // symbol and font line plus vertical padding, e.g. a 14 px line gives 14 + 2 × 5 = 24.
    return QSize(paddingX * 2 + symbolSize + gap + fm.horizontalAdvance(text()),
        paddingY * 2 + std::max(symbolSize, fm.height()));
}

void ChatActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = PanelStyle::systemPurple();
    if (isDown())
        fill = fill.darker(120);
    const QRectF box = QRectF(rect());
    // Keeps the ends fully round up to a 28 px tall button: at 24 px tall the radius is 12;
    // anything taller stops at 14.
    const double radius = std::min(14.0, box.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    p.fillPath(shape, fill);
    if (hasFocus()) {
        p.setPen(QPen(PanelStyle::withAlpha(Qt::white, 0.8), 1.5));
        p.drawPath(shape);
    }
    const QRectF symbol(paddingX, (height() - symbolSize) / 2.0, symbolSize, symbolSize);
    SymbolIcon::paint(p, QStringLiteral("plus.circle.fill"), symbol, Qt::white);
    p.setFont(labelFont());
    p.setPen(Qt::white);
    // The label starts one gap right of the symbol, at x = 12 + 12 + 4 = 28, centred vertically.
    p.drawText(QRectF(symbol.right() + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
