#pragma once

#include "widgets/ThemeSwatches.h"

#include <QWidget>

// A strip of up to four 16-point squares of the levels' fills, on the theme's background.
class ThemeSwatchStrip : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeSwatchStrip(const Theme &theme, QWidget *parent = nullptr);

    const QList<ThemeSwatches::Swatch> &swatches() const { return m_swatches; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QList<ThemeSwatches::Swatch> m_swatches;
};
