/*
 * Builds the sidebar as a vertical column: a row of tab buttons, one for each SidebarTab, then a
 * hairline, then the panel of the active tab. The active tab lives in the binding, and selectTab
 * writes it while syncActiveTab reads it back. Each sync updates the buttons' active flags and
 * replaces the panel only when the tab differs from the tab of the panel now shown.
 */
#include "panels/SidebarView.h"

#include "panels/OutlinePanel.h"
#include "panels/SidebarTabButton.h"
#include "widgets/UiStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

SidebarView::SidebarView(
    MindMapViewModel &editor, Binding<SidebarTab> activeTab, PanelMaker makeChatPanel, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
    , m_activeTab(std::move(activeTab))
    , m_makeChatPanel(std::move(makeChatPanel))
{
    auto *bar = new QWidget(this);
    bar->setFixedHeight(tabBarHeight);
    auto *buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 4, 4, 0);
    buttons->setSpacing(0);
    // Buttons follow the order of allCases, each with stretch 1 so the tabs share the bar equally.
    for (SidebarTab tab : SidebarTabs::allCases()) {
        auto *button = new SidebarTabButton(tab, bar);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
        buttons->addWidget(button, 1);
        m_buttons.append(button);
    }

    QFrame *divider = UiStyle::hairline(this);

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(bar);
    m_column->addWidget(divider);
    // The first sync always builds a panel, because m_panel is still null here.
    syncActiveTab();
}

SidebarTabButton *SidebarView::tabButton(SidebarTab tab) const
{
    for (SidebarTabButton *b : m_buttons)
        if (b->tab() == tab)
            return b;
    return nullptr;
}

void SidebarView::selectTab(SidebarTab tab)
{
    m_activeTab.set(tab);
    syncActiveTab();
}

void SidebarView::syncActiveTab()
{
    // The binding is read fresh on each sync, so changes made by its owner are picked up.
    const SidebarTab tab = m_activeTab.get();
    for (SidebarTabButton *b : m_buttons)
        b->setActive(b->tab() == tab);
    // A panel that already exists for the same tab is kept, so resyncing does not reset it.
    if (m_panel && tab == m_shownTab)
        return;
    // The panel that goes takes its own state with it (expanded rows, unsent text).
    delete m_panel;
    // The outline panel is built here, while the chat panel comes from the maker supplied by
    // whoever built the sidebar.
    m_panel
        = tab == SidebarTab::outline ? static_cast<QWidget *>(new OutlinePanel(m_editor, this)) : m_makeChatPanel(this);
    m_shownTab = tab;
    // Added last with stretch 1, so the panel fills the space under the bar and the hairline.
    m_column->addWidget(m_panel, 1);
}
