#pragma once

#include "model/Theme.h"

#include <QWidget>

#include <functional>
#include <optional>

class CustomThemeStore;
class QLabel;
class QVBoxLayout;
class ThemeSwatch;

// Every theme the user can apply, built-in and custom, grouped by category ("Classic",
// "Vibrant", "Custom") as small swatches; a category without themes shows nothing. It follows
// the custom-theme store, so a theme made or deleted elsewhere shows at once.
class ThemeGrid : public QWidget
{
    Q_OBJECT

public:
    using OnChoose = std::function<void(const Theme &theme)>;

    ThemeGrid(CustomThemeStore *store, OnChoose onChoose, QWidget *parent = nullptr);

    // Lists the store's themes afresh.
    void rebuild();
    // Rings the swatch of the theme with this id (the map's theme), and no other.
    void setCurrentThemeId(const std::optional<QString> &id);

    // The category titles shown, in order.
    QStringList titles() const;
    // The swatches under a category title, in order.
    QList<ThemeSwatch *> swatches(ThemeCategory category) const;

private:
    CustomThemeStore *m_store;
    OnChoose m_onChoose;
    std::optional<QString> m_currentThemeId;
    QVBoxLayout *m_layout;
    QList<QLabel *> m_titles;
    QHash<ThemeCategory, QList<ThemeSwatch *>> m_swatches;
};
