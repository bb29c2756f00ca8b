#pragma once

#include <QAbstractButton>
#include <QColor>

// A colour well of the theme builder: a swatch of the colour (opacity shown over a checkerboard)
// that opens the colour chooser, without an opacity control, when clicked.
class ThemeColorWell : public QAbstractButton
{
    Q_OBJECT

public:
    // label names the well for screen readers and its tooltip ("Fill", "Background", ...).
    explicit ThemeColorWell(const QString &label, const QColor &color = Qt::white, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Shows a colour without announcing it (the form's own value).
    void setColor(const QColor &color);
    // What the chooser does when the user picks a colour: shows it and announces it.
    void pick(const QColor &color);

    QSize sizeHint() const override;

signals:
    void colorPicked(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void choose();

    QColor m_color;
};
