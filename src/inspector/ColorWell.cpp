/*
 * Draws a framed colour swatch and, on click, opens one non-native colour dialog at a time. The
 * dialog's live changes, its accept and its cancel all go through pick(). pick() repaints and
 * emits colorPicked only for a valid colour that differs from the current one. m_dialog is a
 * QPointer and also serves as the editing flag that callers check before seeding the colour.
 */
#include "inspector/ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QPainterPath>

ColorWell::ColorWell(const QSize &size, QWidget *parent)
    : QAbstractButton(parent)
    , m_size(size)
{
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Because this uses QAbstractButton's clicked, mouse and keyboard activation both open the
    // dialog.
    connect(this, &QAbstractButton::clicked, this, &ColorWell::openDialog);
}

void ColorWell::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

void ColorWell::openDialog()
{
    // A second click while the dialog is open raises it instead of opening another.
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    // Saved so cancelling can restore it. pick() then reports it, since it differs from the last
    // live colour.
    m_colorBeforeDialog = m_color;
    auto *dialog = new QColorDialog(m_color, this);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    // The desktop's own dialog may not report colours while the user picks them.
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    m_dialog = dialog;
    connect(dialog, &QColorDialog::currentColorChanged, this, &ColorWell::pick);
    // If the user cancels without ever leaving the opening colour, pick sees no change and emits
    // nothing.
    connect(dialog, &QDialog::rejected, this, [this] { pick(m_colorBeforeDialog); });
    connect(dialog, &QColorDialog::colorSelected, this, &ColorWell::pick);
    // finished fires on both accept and cancel. Clearing m_dialog ends editing, and update()
    // removes the ring that was drawn while editing.
    connect(dialog, &QDialog::finished, this, [this] {
        m_dialog = nullptr;
        update();
    });
    dialog->open(); // window-modal, like a sheet
}

void ColorWell::pick(const QColor &color)
{
    // This check also keeps colorSelected from re-reporting the last live colour when the dialog
    // is accepted.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    update();
    emit colorPicked(color);
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1-pixel outline on pixel centres so it draws crisp.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outer;
    outer.addRoundedRect(frame, 5, 5);
    p.fillPath(outer, palette().color(QPalette::Button));
    p.setPen(QPen(palette().color(QPalette::Mid), 1));
    p.drawPath(outer);

    const QRectF inner = frame.adjusted(4, 4, -4, -4);
    QPainterPath swatch;
    swatch.addRoundedRect(inner, 3, 3);
    p.save();
    p.setClipPath(swatch);
    if (m_color.alpha() < 255) {
        // A chequer board shows through a translucent colour.
        const int cell = 5;
        // Cells alternate by the parity of x + y, and the swatch clip trims the partial cells at
        // the edges.
        for (int y = 0; y * cell < inner.height(); ++y)
            for (int x = 0; x * cell < inner.width(); ++x)
                p.fillRect(QRectF(inner.left() + x * cell, inner.top() + y * cell, cell, cell),
                    (x + y) % 2 ? QColor(204, 204, 204) : Qt::white);
    }
    p.fillRect(inner, m_color);
    p.restore();
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawPath(swatch);
    if (hasFocus() || isEditing()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRoundedRect(frame.adjusted(1, 1, -1, -1), 4, 4);
    }
}
