/*
 * Builds each hosted view and wires it to the editor or window state: views that read and write a
 * flag get a Binding of getter and setter lambdas over the owning object, and signal connections
 * keep views in step with state changed elsewhere. The functions keep no state of their own;
 * shared singletons supply settings, themes, recent files and updates.
 */
#include "app/HostedViews.h"

#include "app/AppWindows.h"
#include "app/RecentFiles.h"
#include "app/RecentFilesMenu.h"
#include "app/UpdaterManager.h"
#include "app/WindowState.h"
#include "assistant/AIChatView.h"
#include "assistant/AIPromptView.h"
#include "canvas/CanvasView.h"
#include "editor/MindMapViewModel.h"
#include "inspector/InspectorView.h"
#include "panels/BreadcrumbBar.h"
#include "panels/CommandPalette.h"
#include "panels/MiniMapView.h"
#include "panels/OnboardingView.h"
#include "panels/SidebarView.h"
#include "panels/SmartPasteView.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"
#include "settings/ThemeBuilderView.h"
#include "settings/ThemeManagerView.h"

#include <QAction>
#include <QMenu>

namespace HostedViews {

QWidget *makeCanvas(MindMapViewModel *editor, QWidget *parent)
{
    auto *canvas = new CanvasView(editor, parent);
    // Made as the canvas's children, so they never show as windows of their own meanwhile.
    canvas->setBreadcrumbBar(new BreadcrumbBar(*editor, canvas));
    canvas->setMiniMap(new MiniMapView(*editor, canvas));
    // The editor is the context object, so these connections end when the editor is destroyed; the
    // canvas signals carry only the topic's id, which the editor acts on.
    QObject::connect(canvas, &CanvasView::expandWithAIRequested, editor,
        [editor](const QUuid &topic) { editor->expandNodeWithAI(topic); });
    QObject::connect(canvas, &CanvasView::summarizeRequested, editor,
        [editor](const QUuid &topic) { editor->summarizeNode(topic); });
    return canvas;
}

QWidget *makeSidebar(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    // A factory rather than a widget: the sidebar is given the means to build the chat panel under
    // a parent it picks, and the chat's settings link opens the shared settings window.
    auto makeChatPanel = [editor](QWidget *panelParent) -> QWidget * {
        return new AIChatView(
            *editor, [] { AppWindows::shared().open(AppWindows::settingsId()); }, ViewSchedulers::timer(), panelParent);
    };
    auto *sidebar = new SidebarView(*editor,
        Binding<SidebarTab> {
            [window] { return window->sidebarTab(); }, [window](SidebarTab tab) { window->setSidebarTab(tab); } },
        makeChatPanel, parent);
    // Keeps the shown tab in step when the tab is set from outside the sidebar's own tab bar.
    QObject::connect(window, &WindowState::sidebarTabChanged, sidebar, &SidebarView::syncActiveTab);
    return sidebar;
}

QWidget *makeInspector(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    auto *inspector = new InspectorView(editor, parent);
    // Forwards focus changes straight into the window state, so its value follows the inspector's
    // fields without the shell polling.
    QObject::connect(inspector, &InspectorView::textFieldFocusChanged, window, &WindowState::setTextFieldFocused);
    return inspector;
}

QWidget *makeCommandPalette(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    return new CommandPalette(*editor,
        Binding<bool> { [window] { return window->showCommandPalette(); },
            [window](bool show) { window->setShowCommandPalette(show); } },
        parent);
}

QWidget *makeAIPromptSheet(MindMapViewModel *editor, QWidget *parent)
{
    // The sheet's binding reads and writes the editor's flag, the same one the shell's sheet host
    // follows, so closing from inside and from outside end in one place.
    return new AIPromptView(*editor,
        Binding<bool> {
            [editor] { return editor->showAIPrompt(); }, [editor](bool show) { editor->setShowAIPrompt(show); } },
        ViewSchedulers::timer(), parent);
}

QWidget *makeSmartPasteSheet(MindMapViewModel *editor, const QString &text, QWidget *parent)
{
    return new SmartPasteView(*editor,
        Binding<bool> {
            [editor] { return editor->showSmartPaste(); }, [editor](bool show) { editor->setShowSmartPaste(show); } },
        text, parent);
}

QWidget *makeOnboardingSheet(WindowState *window, QWidget *parent)
{
    return new OnboardingView(Binding<bool> { [window] { return window->showOnboarding(); },
                                  [window](bool show) { window->setShowOnboarding(show); } },
        0, 5, parent);
}

QWidget *makeSettingsWindow(QWidget *parent)
{
    return new SettingsWindow(SettingsServices::shared(), parent);
}

QWidget *makeThemeManagerWindow(QWidget *parent)
{
    const SettingsServices &services = SettingsServices::shared();
    // The manager also gets the shared openWindow callback, so it can open other windows; the
    // builder below shares the same builder state with it.
    return new ThemeManagerView(*services.themes, *services.builderState, services.openWindow, parent);
}

QWidget *makeThemeBuilderWindow(QWidget *parent)
{
    const SettingsServices &services = SettingsServices::shared();
    return new ThemeBuilderView(*services.themes, *services.builderState, parent);
}

void fillOpenRecentMenu(QMenu *menu)
{
    new RecentFilesMenu(menu, &RecentFiles::shared());
}

void setUpCheckForUpdates(QAction *action)
{
    UpdaterManager::shared().attach(action);
}

} // namespace HostedViews
