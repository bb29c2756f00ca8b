#pragma once

#include "model/Theme.h"

#include <QAbstractButton>

// One cell of the theme grid: up to three colour stripes over the theme's name, on the theme's
// background, the name in black or white, whichever reads better there; ringed while it is the
// map's theme. A click leaves no focus ring behind: only the keyboard's focus shows one.
class ThemeSwatch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ThemeSwatch(const Theme &theme, QWidget *parent = nullptr);

    const Theme &theme() const { return m_theme; }
    QColor nameColor() const;
    bool isCurrent() const { return m_current; }
    void setCurrent(bool current);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Theme m_theme;
    bool m_current = false;
};
