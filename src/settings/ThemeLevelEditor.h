#pragma once

#include "settings/ThemeDraft.h"

#include <QWidget>

class ThemeColorWell;
class QCheckBox;
class QHBoxLayout;
class QToolButton;

// One depth level of the theme builder: "L" and its index, the fill, border and text wells,
// a remove button while other levels remain, and the gradient checkbox with its "To" well.
class ThemeLevelEditor : public QWidget
{
    Q_OBJECT

public:
    ThemeLevelEditor(int index, const ThemeDraft::Level &level, bool removable, QWidget *parent = nullptr);

    const ThemeDraft::Level &level() const { return m_level; }
    ThemeColorWell *fillWell() const { return m_fill; }
    ThemeColorWell *strokeWell() const { return m_stroke; }
    ThemeColorWell *textWell() const { return m_text; }
    ThemeColorWell *gradientWell() const { return m_gradientEnd; }
    QCheckBox *gradientBox() const { return m_gradient; }
    QToolButton *removeButton() const { return m_remove; }

signals:
    void levelChanged(int index, const ThemeDraft::Level &level);
    void removeRequested(int index);

private:
    ThemeColorWell *addWell(const QString &label, const QColor &color, QColor ThemeDraft::Level::*field);

    int m_index;
    QHBoxLayout *m_colourRow = nullptr;
    ThemeDraft::Level m_level;
    ThemeColorWell *m_fill;
    ThemeColorWell *m_stroke;
    ThemeColorWell *m_text;
    ThemeColorWell *m_gradientEnd;
    QCheckBox *m_gradient;
    QToolButton *m_remove = nullptr;
};
