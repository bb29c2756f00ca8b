#pragma once

#include "model/CustomTheme.h"

#include <QWidget>

#include <functional>

class CustomThemeStore;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ThemeBuilderState;
class ThemeManagerRow;

// The content of the "Theme Manager" window: the user's custom themes in stored order, each
// opened in the theme builder or deleted, and "New Theme…". It never edits a theme itself.
class ThemeManagerView : public QWidget
{
    Q_OBJECT

public:
    ThemeManagerView(CustomThemeStore &store, ThemeBuilderState &builderState,
        std::function<void(const QString &)> openWindow, QWidget *parent = nullptr);

    // Hands a new theme to the builder, then opens it.
    void newTheme();
    // Hands the theme to the builder, then opens it.
    void editTheme(const CustomTheme &theme);
    // Removes every stored theme with the theme's id and stores the list; no confirmation.
    void deleteTheme(const CustomTheme &theme);

    QList<ThemeManagerRow *> rows() const { return m_rows; }
    bool showsEmptyState() const;
    QPushButton *newThemeButton() const { return m_newTheme; }

private:
    QWidget *buildEmptyState();
    // The rows again from the store.
    void showThemes();

    CustomThemeStore &m_store;
    ThemeBuilderState &m_builderState;
    std::function<void(const QString &)> m_openWindow;
    QStackedWidget *m_area;
    QWidget *m_emptyState;
    QScrollArea *m_list;
    QVBoxLayout *m_rowsLayout = nullptr;
    QList<ThemeManagerRow *> m_rows;
    QPushButton *m_newTheme;
};
