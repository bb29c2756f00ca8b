#pragma once

#include "model/Theme.h"

#include <QColor>
#include <QList>
#include <QWidget>

// The small pictures of a theme's first depth levels: the default-theme preview of the
// settings window (gradient swatches sharing a row) and the theme manager's strip of squares.
namespace ThemeSwatches {

// One level's swatch: a gradient from `from` to `to` (the same colour for a plain fill).
struct Swatch
{
    QColor from;
    QColor to;

    friend bool operator==(const Swatch &, const Swatch &) = default;
};

// The swatches of the first `limit` levels (fewer when there are fewer).
QList<Swatch> first(const QList<Theme::NodeColorSet> &levels, int limit);

} // namespace ThemeSwatches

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
