#pragma once

#include "widgets/ThemeSwatches.h"

#include <QWidget>

// A row of up to five gradient swatches, 16 high, sharing the width, on the theme's background.
class ThemePreviewRow : public QWidget
{
    Q_OBJECT

public:
    explicit ThemePreviewRow(QWidget *parent = nullptr);

    void setTheme(const Theme &theme);
    const QList<ThemeSwatches::Swatch> &swatches() const { return m_swatches; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_background;
    QList<ThemeSwatches::Swatch> m_swatches;
};
