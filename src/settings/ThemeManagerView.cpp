/*
 * Shows the custom themes of a CustomThemeStore as a list of ThemeManagerRow widgets, or an
 * empty-state panel when there are none, switched through a stacked widget above a New Theme
 * button. The store is the only source of rows: showThemes removes all the rows and builds them
 * again in the store's order, and it runs on each themesChanged signal. Edit and New first hand
 * the theme, or no theme, to the shared ThemeBuilderState and only then ask the host callback to
 * open the builder window. Delete goes through the store; the view changes its rows only in
 * showThemes.
 */
#include "settings/ThemeManagerView.h"

#include "draw/InterfaceColors.h"
#include "model/CustomThemeStore.h"
#include "settings/ThemeBuilderState.h"
#include "settings/ThemeManagerRow.h"
#include "widgets/SymbolIcon.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

// Members are built in declaration order, so buildEmptyState, called from the initialiser list,
// may rely only on this and on the fields declared before m_emptyState; the rest of the setup
// happens in the body.
ThemeManagerView::ThemeManagerView(CustomThemeStore &store, ThemeBuilderState &builderState,
    std::function<void(const QString &)> openWindow, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_builderState(builderState)
    , m_openWindow(std::move(openWindow))
    , m_area(new QStackedWidget(this))
    , m_emptyState(buildEmptyState())
    , m_list(new QScrollArea(this))
    , m_newTheme(new QPushButton(tr("New Theme\u2026"), this))
{
    setObjectName(QStringLiteral("themeManager"));
    // The window keeps a fixed size however many themes there are; the scroll area takes any rows
    // that don't fit.
    setFixedSize(420, 320);

    m_list->setObjectName(QStringLiteral("themeList"));
    // A resizable scroll widget takes the viewport's width, and with horizontal scrolling off the
    // rows get narrower instead, which shortens their names.
    m_list->setWidgetResizable(true);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setBackgroundRole(QPalette::Base);
    auto *rows = new QWidget(m_list);
    rows->setBackgroundRole(QPalette::Base);
    m_rowsLayout = new QVBoxLayout(rows);
    m_rowsLayout->setContentsMargins(0, 6, 0, 6);
    m_rowsLayout->setSpacing(4);
    // The trailing stretch keeps the rows packed at the top; showThemes inserts every row just
    // before it.
    m_rowsLayout->addStretch(1);
    m_list->setWidget(rows);
    m_area->addWidget(m_emptyState);
    m_area->addWidget(m_list);

    auto *divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Sunken);

    m_newTheme->setObjectName(QStringLiteral("newTheme"));
    connect(m_newTheme, &QPushButton::clicked, this, &ThemeManagerView::newTheme);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(12, 12, 12, 12);
    bar->addWidget(m_newTheme);
    bar->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_area, 1);
    layout->addWidget(divider);
    layout->addLayout(bar);

    // Connected before the first showThemes, so every later change to the store rebuilds the rows.
    connect(&m_store, &CustomThemeStore::themesChanged, this, &ThemeManagerView::showThemes);
    showThemes();
}

QWidget *ThemeManagerView::buildEmptyState()
{
    auto *empty = new QWidget(this);
    empty->setObjectName(QStringLiteral("emptyState"));
    auto *layout = new QVBoxLayout(empty);
    layout->setSpacing(12);
    layout->addStretch(1);
    auto *symbol = new QLabel(empty);
    const int side = UiStyle::fontOfSize(36).pixelSize();
    // A mid gray reads on light and dark windows alike.
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("paintpalette"), InterfaceColors::grey(), side));
    auto *title = new QLabel(tr("No custom themes yet"), empty);
    title->setFont(UiStyle::font(UiStyle::TextRole::headline));
    auto *detail = new QLabel(tr("Create a theme based on any built-in theme."), empty);
    detail->setFont(UiStyle::font(UiStyle::TextRole::caption));
    // All three labels use the secondary text style and are centred horizontally. The stretches
    // above and below them centre the group vertically.
    for (QLabel *label : { symbol, title, detail }) {
        UiStyle::makeSecondary(label);
        layout->addWidget(label, 0, Qt::AlignHCenter);
    }
    layout->addStretch(1);
    return empty;
}

bool ThemeManagerView::showsEmptyState() const
{
    // True whenever showThemes found no themes in the store, because that is when it chooses this
    // page.
    return m_area->currentWidget() == m_emptyState;
}

void ThemeManagerView::newTheme()
{
    // nullopt tells the builder to start a new theme; the request is set before the window opens,
    // so it is already in place when the builder appears.
    m_builderState.requestEdit(std::nullopt);
    // The callback may be empty; the request is then stored but no window opens.
    if (m_openWindow)
        m_openWindow(QStringLiteral("theme-builder"));
}

void ThemeManagerView::editTheme(const CustomTheme &theme)
{
    m_builderState.requestEdit(theme);
    if (m_openWindow)
        m_openWindow(QStringLiteral("theme-builder"));
}

void ThemeManagerView::deleteTheme(const CustomTheme &theme)
{
    // Removal goes by id, so the store's current entry is removed even if it changed after this
    // row was built; the list is saved right after.
    m_store.removeWithId(theme.id);
    m_store.save();
}

void ThemeManagerView::showThemes()
{
    // Deleted later: the row whose delete button started this is still in its click.
    for (ThemeManagerRow *row : std::as_const(m_rows)) {
        // Each old row leaves the layout and is hidden at once, so it is never shown again before
        // deleteLater frees it from the event loop.
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    for (const CustomTheme &theme : m_store.themes()) {
        auto *row = new ThemeManagerRow(theme, m_list->widget());
        connect(row, &ThemeManagerRow::editClicked, this, &ThemeManagerView::editTheme);
        connect(row, &ThemeManagerRow::deleteClicked, this, &ThemeManagerView::deleteTheme);
        // count() - 1 is the index of the trailing stretch, so each row goes in above it, in the
        // store's order.
        m_rowsLayout->insertWidget(m_rowsLayout->count() - 1, row);
        m_rows.append(row);
    }
    // The cast gives both branches the same QWidget* type, which the conditional operator needs.
    m_area->setCurrentWidget(m_rows.isEmpty() ? m_emptyState : static_cast<QWidget *>(m_list));
}
