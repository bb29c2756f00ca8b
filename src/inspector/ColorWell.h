#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPointer>

#include <QColorDialog>

// A colour swatch that opens a colour dialog (with opacity) when clicked and reports every
// colour the user picks there, as dragging through a colour panel does. Cancelling the dialog
// reports the colour it opened with again. Setting the colour from outside reports nothing.
class ColorWell : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ColorWell(const QSize &size, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows the colour without reporting it.
    void setColor(const QColor &color);

    // True while the dialog is open: the user is editing the colour.
    bool isEditing() const { return m_dialog != nullptr; }
    // The open dialog, or null.
    QColorDialog *dialog() const { return m_dialog; }
    void openDialog();

    QSize sizeHint() const override { return m_size; }

signals:
    // The user picked this colour (not sent by setColor).
    void colorPicked(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void pick(const QColor &color);

    QSize m_size;
    QColor m_color = Qt::white;
    QColor m_colorBeforeDialog;
    QPointer<QColorDialog> m_dialog;
};
