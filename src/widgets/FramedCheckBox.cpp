/*
 * Paints a check box as the style does, then strokes a one-pixel edge around its indicator in a
 * colour that ColorContrast picks to stand out from the window.
 */
#include "widgets/FramedCheckBox.h"

#include "widgets/ColorContrast.h"
#include "widgets/UiStyle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

FramedCheckBox::FramedCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

QColor FramedCheckBox::edgeColor(const QPalette &palette)
{
    return ColorContrast::standingOut(UiStyle::secondaryColor(palette), palette.color(QPalette::Window));
}

void FramedCheckBox::paintEvent(QPaintEvent *event)
{
    QCheckBox::paintEvent(event);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The style's focus ring, drawn on the box's edge, stays as it is.
    if (option.state.testFlag(QStyle::State_HasFocus) && option.state.testFlag(QStyle::State_KeyboardFocusChange))
        return;
    const QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edgeColor(palette()), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-pixel pen on pixel centres inside the indicator rectangle,
    // so the antialiased line stays sharp and within the box.
    painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
}
