/*
 * Shows the store's themes as a column of category titles, each over a four-column grid of
 * ThemeSwatch buttons. rebuild empties the column and fills it again from
 * CustomThemeStore::allThemes; it runs at construction and on every themesChanged signal. A click
 * hands the swatch's theme to the callback. titles and swatches read back what the last rebuild
 * made.
 */
#include "inspector/ThemeGrid.h"

#include "inspector/InspectorStyle.h"
#include "inspector/ThemeCategories.h"
#include "inspector/ThemeSwatch.h"
#include "model/CustomThemeStore.h"
#include "widgets/UiStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int columns = 4;

} // namespace

ThemeGrid::ThemeGrid(CustomThemeStore *store, OnChoose onChoose, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_onChoose(std::move(onChoose))
{
    m_layout = UiStyle::column(8);
    setLayout(m_layout);
    connect(m_store, &CustomThemeStore::themesChanged, this, &ThemeGrid::rebuild);
    rebuild();
}

void ThemeGrid::rebuild()
{
    // Calling takeAt(0) until it returns null empties the column; each layout item is deleted at
    // once, but its widget only later.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Hidden now so the old titles and grids do not show beside the new ones before they
            // are deleted.
            w->hide();
            w->deleteLater(); // a swatch may be the sender of the click being handled
        }
        delete item;
    }
    // Entries in these lists would dangle once the old widgets are deleted, so both lists are
    // cleared along with the layout.
    m_titles.clear();
    m_swatches.clear();
    const QList<Theme> all = m_store->allThemes();
    for (ThemeCategory category : ThemeCategories::order()) {
        const QList<Theme> themes = ThemeCategories::themesIn(category, all);
        // An empty category adds neither a title nor a grid, so titles() lists only categories
        // that have themes.
        if (themes.isEmpty())
            continue;
        auto *title = new QLabel(ThemeCategories::title(category), this);
        title->setFont(UiStyle::fontOfSize(10, QFont::DemiBold));
        UiStyle::makeSecondary(title);
        title->setContentsMargins(0, 2, 0, 0);
        m_layout->addWidget(title);
        m_titles.append(title);

        auto *cells = new QWidget(this);
        auto *grid = new QGridLayout(cells);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setHorizontalSpacing(3);
        grid->setVerticalSpacing(3);
        // Equal stretch gives the four columns equal widths, so a lone swatch in a row still takes
        // only a quarter of it.
        for (int c = 0; c < columns; ++c)
            grid->setColumnStretch(c, 1);
        for (qsizetype i = 0; i < themes.size(); ++i) {
            auto *swatch = new ThemeSwatch(themes.at(i), cells);
            // Passes the swatch's own copy of the theme, as the theme was at the last rebuild.
            connect(swatch, &QAbstractButton::clicked, this, [this, swatch] { m_onChoose(swatch->theme()); });
            grid->addWidget(swatch, int(i / columns), int(i % columns));
            m_swatches[category].append(swatch);
        }
        m_layout->addWidget(cells);
    }
}

QStringList ThemeGrid::titles() const
{
    QStringList out;
    for (const QLabel *l : m_titles)
        out << l->text();
    return out;
}

QList<ThemeSwatch *> ThemeGrid::swatches(ThemeCategory category) const
{
    // A category that was not shown gives an empty list.
    return m_swatches.value(category);
}
