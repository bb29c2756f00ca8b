/*
 * Paints a fixed 22 by 22 send symbol, coloured by whether the button is enabled and darkened
 * while it is pressed.
 */
#include "assistant/ChatSendButton.h"

#include "widgets/PanelStyle.h"
#include "widgets/SymbolIcon.h"

#include <QPainter>

ChatSendButton::ChatSendButton(QWidget *parent)
    : QAbstractButton(parent)
{
    // Fixing the size at sizeHint keeps layouts from stretching the circle.
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tr("Send"));
    setAccessibleName(tr("Send"));
}

QColor ChatSendButton::symbolColor() const
{
    return isEnabled() ? PanelStyle::systemPurple() : PanelStyle::grey();
}

void ChatSendButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor color = symbolColor();
    // darker(120) divides the colour's brightness by 1.2.
    if (isDown())
        color = color.darker(120);
    SymbolIcon::paint(p, QStringLiteral("arrow.up.circle.fill"), QRectF(rect()), color);
}
