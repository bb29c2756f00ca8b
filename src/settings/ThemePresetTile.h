#pragma once

#include "model/Theme.h"

#include <QAbstractButton>

// A built-in theme to start from in the theme builder: a swatch of its background with a dot
// of its root colour, and its name, on its background.
class ThemePresetTile : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ThemePresetTile(const Theme &theme, QWidget *parent = nullptr);

    const Theme &theme() const { return m_theme; }
    // The name as drawn at the tile's width: the whole name once the tile is as wide as its
    // size hint, else cut with "…".
    QString shownName() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Theme m_theme;
};
