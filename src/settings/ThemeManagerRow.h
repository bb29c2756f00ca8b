#pragma once

#include "model/CustomTheme.h"

#include <QWidget>

class QPushButton;
class QToolButton;

// One custom theme in the theme manager: its swatches and name, "Edit" and a delete button.
class ThemeManagerRow : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeManagerRow(const CustomTheme &theme, QWidget *parent = nullptr);

    const CustomTheme &theme() const { return m_theme; }
    QPushButton *editButton() const { return m_edit; }
    QToolButton *deleteButton() const { return m_delete; }

signals:
    void editClicked(const CustomTheme &theme);
    void deleteClicked(const CustomTheme &theme);

private:
    CustomTheme m_theme;
    QPushButton *m_edit;
    QToolButton *m_delete;
};
