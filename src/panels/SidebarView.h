#pragma once

#include "panels/SidebarTab.h"
#include "widgets/Binding.h"

#include <QWidget>

#include <functional>

class MindMapViewModel;
class SidebarTabButton;
class QVBoxLayout;

// The left column of the main window: a bar of two tabs over the panel of the active tab, the
// AI chat or the outline. The active tab belongs to the main window and is reached through a
// binding; only the active tab's panel exists, built afresh each time its tab is chosen. The chat
// panel belongs to the assistant, so whoever builds the sidebar says how to make it.
class SidebarView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int columnWidth = 260;
    static constexpr int tabBarHeight = 36;

    using PanelMaker = std::function<QWidget *(QWidget *parent)>;

    SidebarView(
        MindMapViewModel &editor, Binding<SidebarTab> activeTab, PanelMaker makeChatPanel, QWidget *parent = nullptr);

    // Shows the panel of the tab the binding now holds (the main window calls this after
    // changing the tab itself, as its menu commands do).
    void syncActiveTab();
    // Makes tab the active tab; nothing else changes.
    void selectTab(SidebarTab tab);

    // The panel now shown and the tab it belongs to.
    QWidget *panel() const { return m_panel; }
    SidebarTab shownTab() const { return m_shownTab; }
    SidebarTabButton *tabButton(SidebarTab tab) const;

private:
    MindMapViewModel &m_editor;
    Binding<SidebarTab> m_activeTab;
    PanelMaker m_makeChatPanel;
    QList<SidebarTabButton *> m_buttons;
    QVBoxLayout *m_column = nullptr;
    QWidget *m_panel = nullptr;
    SidebarTab m_shownTab = SidebarTab::aiChat;
};
