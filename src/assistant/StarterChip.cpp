/*
 * Sizes the chip to its label plus padding. It paints a rounded purple wash that deepens on hover
 * and press, a thin outline while focused, and the label centred in the palette's text colour; the
 * prompt appears only as the tooltip.
 */
#include "assistant/StarterChip.h"

#include "widgets/PanelStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 10;
constexpr int paddingY = 5;

} // namespace

StarterChip::StarterChip(const QString &label, const QString &prompt, QWidget *parent)
    : QAbstractButton(parent)
    , m_prompt(prompt)
{
    setText(label);
    setFont(PanelStyle::font(11));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(prompt);
}

QSize StarterChip::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 2 * paddingX, fm.height() + 2 * paddingY);
}

void StarterChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());
    // The radius is capped at 12, so a chip taller than 24 pixels gets rounded corners instead of
    // half-circle ends.
    const double radius = std::min(12.0, box.height() / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    const double alpha = isDown() ? 0.22 : underMouse() ? 0.16 : 0.1;
    p.fillPath(shape, PanelStyle::withAlpha(PanelStyle::systemPurple(), alpha));
    if (hasFocus()) {
        p.setPen(QPen(PanelStyle::withAlpha(PanelStyle::systemPurple(), 0.6), 1));
        p.drawPath(shape);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(box, Qt::AlignCenter, text());
}
