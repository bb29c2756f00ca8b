/*
 * A button painted as a rounded frame with an inset swatch of its colour. A click opens
 * QColorDialog at the current colour, and a valid choice goes through pick, which stores the
 * colour, repaints and emits colorPicked. setColor only stores and repaints, so owners can show
 * their own values without hearing them back.
 */
#include "settings/ThemeColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

ThemeColorWell::ThemeColorWell(const QString &label, const QColor &color, QWidget *parent)
    : QAbstractButton(parent)
    , m_color(color)
{
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &ThemeColorWell::choose);
}

void ThemeColorWell::setColor(const QColor &color)
{
    // An equal colour skips the repaint.
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ThemeColorWell::pick(const QColor &color)
{
    setColor(color);
    emit colorPicked(color);
}

QSize ThemeColorWell::sizeHint() const
{
    return { 38, 22 };
}

void ThemeColorWell::choose()
{
    // The dialog is called without its alpha option, so it offers no opacity. On cancel it returns
    // an invalid colour, which leaves the well unchanged and emits nothing.
    const QColor chosen = QColorDialog::getColor(m_color, this, accessibleName());
    if (chosen.isValid())
        pick(chosen);
}

void ThemeColorWell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the 1-pixel border on whole pixels instead of blurring it
    // across two.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outer;
    outer.addRoundedRect(frame, 5, 5);
    // The frame darkens while the button is pressed, and its border grows stronger while the well
    // has focus.
    p.fillPath(outer, palette().color(isDown() ? QPalette::Mid : QPalette::Button));
    QColor border = palette().color(QPalette::WindowText);
    border.setAlphaF(hasFocus() ? 0.7f : 0.3f);
    p.setPen(QPen(border, 1));
    p.drawPath(outer);

    QPainterPath swatch;
    swatch.addRoundedRect(QRectF(rect()).adjusted(4, 4, -4, -4), 3, 3);
    if (m_color.alpha() < 255) {
        // A checkerboard under a translucent colour shows how much shows through.
        p.save();
        p.setClipPath(swatch);
        const QRectF r = swatch.boundingRect();
        // 5-pixel squares cover the swatch's bounds and are clipped to its rounded shape; for
        // example, a 14-pixel-high swatch needs 3 rows.
        for (int y = 0; y * 5 < r.height(); ++y)
            for (int x = 0; x * 5 < r.width(); ++x)
                p.fillRect(QRectF(r.left() + x * 5, r.top() + y * 5, 5, 5),
                    (x + y) % 2 ? QColor(200, 200, 200) : QColor(255, 255, 255));
        p.restore();
    }
    p.fillPath(swatch, m_color);
}
