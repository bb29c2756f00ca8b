#pragma once

#include "model/CustomTheme.h"

#include <QWidget>

class QLabel;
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void editClicked(const CustomTheme &theme);
    void deleteClicked(const CustomTheme &theme);

private:
    // The name as wide as its label allows, cut with an ellipsis when it is longer.
    void fitName();

    CustomTheme m_theme;
    QLabel *m_name;
    QPushButton *m_edit;
    QToolButton *m_delete;
};
