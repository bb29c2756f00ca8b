/*
 * A checkable, flat tool button. Unchecked, it paints as the style does. Checked, it paints its
 * own rounded fill and centred text, with colours from chosenLook so that each stands out from
 * what lies beneath it.
 */
#include "widgets/SegmentButton.h"

#include "widgets/ColorContrast.h"
#include "widgets/PanelStyle.h"

#include <QPainter>

SegmentButton::SegmentButton(const QString &text, QWidget *parent)
    : QToolButton(parent)
{
    setText(text);
    setCheckable(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The segments not chosen lie flat on the window, so the chosen one has one colour to
    // stand out from.
    setAutoRaise(true);
}

SegmentButton::ChosenLook SegmentButton::chosenLook(const QPalette &palette)
{
    const QColor fill = ColorContrast::standingOut(PanelStyle::accent(palette), palette.color(QPalette::Window));
    // The text colour is tested against the fill, not the window, because the text is painted on
    // top of the fill.
    return { fill, ColorContrast::standingOut(palette.color(QPalette::HighlightedText), fill) };
}

void SegmentButton::paintEvent(QPaintEvent *event)
{
    if (!isChecked()) {
        QToolButton::paintEvent(event);
        return;
    }
    const ChosenLook look = chosenLook(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.fill);
    // Inset by one pixel on each side, with 4-pixel corner radii, so the fill keeps a margin
    // inside the button's rectangle.
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    painter.setPen(look.text);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
}
