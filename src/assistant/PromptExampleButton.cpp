/*
 * Sizes the button to its one-line text plus padding. It paints a purple capsule whose fill
 * deepens on hover and press, a stronger outline while it has focus, and the text elided to the
 * padded width.
 */
#include "assistant/PromptExampleButton.h"

#include "widgets/PanelStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int paddingX = 10;
constexpr int paddingY = 6;

} // namespace

PromptExampleButton::PromptExampleButton(const QString &text, QWidget *parent)
    : QAbstractButton(parent)
{
    setText(text);
    setToolTip(text);
    setFont(PanelStyle::font(11));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Expanding horizontally lets a grid stretch the button across its column, while the height
    // stays at the hint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize PromptExampleButton::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.horizontalAdvance(text()) + 2 * paddingX, fm.height() + 2 * paddingY);
}

QSize PromptExampleButton::minimumSizeHint() const
{
    // The button may shrink until only 20 pixels are left for text; paintEvent elides whatever no
    // longer fits.
    return QSize(2 * paddingX + 20, sizeHint().height());
}

void PromptExampleButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor purple = PanelStyle::systemPurple();
    // The half-pixel inset keeps the antialiased outline inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    // A radius of half the height makes both ends fully round.
    shape.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.fillPath(shape, PanelStyle::withAlpha(purple, isDown() ? 0.18 : underMouse() ? 0.13 : 0.08));
    p.setPen(QPen(PanelStyle::withAlpha(purple, hasFocus() ? 0.8 : 0.3), hasFocus() ? 1.0 : 0.5));
    p.drawPath(shape);
    p.setPen(purple);
    const QRectF label = QRectF(rect()).adjusted(paddingX, 0, -paddingX, 0);
    p.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font()).elidedText(text(), Qt::ElideRight, int(label.width())));
}
