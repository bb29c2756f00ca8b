/*
 * Draws the "Applied" tag as a green checkmark symbol followed by the green label, with no fill or
 * border; sizeHint and paintEvent share the symbol size, gap and font.
 */
#include "assistant/ChatAppliedTag.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QPainter>

namespace {

constexpr int symbolSize = 12;
constexpr int gap = 4;

QFont labelFont()
{
    return PanelStyle::font(11);
}

} // namespace

ChatAppliedTag::ChatAppliedTag(QWidget *parent)
    : QWidget(parent)
{
}

QString ChatAppliedTag::text() const
{
    return QStringLiteral("Applied");
}

QSize ChatAppliedTag::sizeHint() const
{
    const QFontMetrics fm(labelFont());
    // There is no horizontal padding, so the symbol sits at the left edge; the extra 10 px of
    // height is the same total vertical padding the apply button adds.
    return QSize(symbolSize + gap + fm.horizontalAdvance(text()), std::max(symbolSize, fm.height()) + 10);
}

void ChatAppliedTag::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor green = PanelStyle::systemGreen();
    const QRectF symbol(0, (height() - symbolSize) / 2.0, symbolSize, symbolSize);
    SymbolIcon::paint(p, QStringLiteral("checkmark.circle.fill"), symbol, green);
    p.setFont(labelFont());
    p.setPen(green);
    p.drawText(QRectF(symbol.right() + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
