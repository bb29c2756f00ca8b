/*
 * Draws its own face instead of the style's: a purple rounded rectangle that is faded while
 * disabled and darkened while pressed, plus a white outline while focused. The sparkles symbol and
 * the text are centred as one group.
 */
#include "assistant/PromptGenerateButton.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 14;
constexpr int paddingY = 6;
constexpr int symbolSize = 14;
constexpr int gap = 4;

} // namespace

PromptGenerateButton::PromptGenerateButton(QWidget *parent)
    : QPushButton(parent)
{
    setText(tr("Generate"));
    // Neither default nor auto-default, so pressing Return elsewhere in a dialog does not trigger
    // this button.
    setAutoDefault(false);
    setDefault(false);
    setCursor(Qt::PointingHandCursor);
    setFont(PanelStyle::font(13, QFont::Medium));
}

QSize PromptGenerateButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(2 * paddingX + symbolSize + gap + fm.horizontalAdvance(text()), 2 * paddingY + fm.height());
}

void PromptGenerateButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = PanelStyle::systemPurple();
    if (!isEnabled())
        fill = PanelStyle::withAlpha(fill, 0.35);
    else if (isDown())
        fill = fill.darker(120);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(shape, fill);
    if (hasFocus()) {
        p.setPen(QPen(PanelStyle::withAlpha(Qt::white, 0.8), 1.5));
        p.drawPath(QPainterPath(shape));
    }
    const QFontMetrics fm(font());
    const double contentWidth = symbolSize + gap + fm.horizontalAdvance(text());
    // Centres the symbol, gap and text as one block: with a button 100 wide and content 60 wide, x
    // is 20.
    const double x = (width() - contentWidth) / 2;
    SymbolIcon::paint(
        p, QStringLiteral("sparkles"), QRectF(x, (height() - symbolSize) / 2.0, symbolSize, symbolSize), Qt::white);
    p.setPen(Qt::white);
    p.setFont(font());
    // The text rectangle may run past the right edge; left alignment from this x keeps the text
    // beside the symbol.
    p.drawText(QRectF(x + symbolSize + gap, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}
