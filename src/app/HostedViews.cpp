#include "app/HostedViews.h"

#include "app/PlaceholderView.h"
#include "app/WindowState.h"
#include "editor/MindMapViewModel.h"
#include "settings/SettingsServices.h"
#include "settings/SettingsWindow.h"
#include "settings/ThemeBuilderView.h"
#include "settings/ThemeManagerView.h"

#include <QAction>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Stands in for the canvas: it takes over the canvas's duty of feeding keys and scrolling to
// the editor while it is shown.
class CanvasPlaceholder : public PlaceholderView
{
public:
    CanvasPlaceholder(MindMapViewModel *editor, QWidget *parent)
        : PlaceholderView(QStringLiteral("Canvas"), QStringLiteral("The map is drawn here."), parent)
        , m_editor(editor)
    {
        setMinimumWidth(400);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        PlaceholderView::showEvent(event);
        m_editor->installKeyMonitor();
        m_editor->installScrollMonitor();
    }

private:
    MindMapViewModel *m_editor;
};

// Stands in for the command palette; Escape closes it as the palette does.
class PalettePlaceholder : public PlaceholderView
{
public:
    PalettePlaceholder(WindowState *window, QWidget *parent)
        : PlaceholderView(
            QStringLiteral("Command Palette"), QStringLiteral("Commands are searched and run here."), parent)
        , m_window(window)
    {
        setFrameShape(QFrame::StyledPanel);
        setAutoFillBackground(true);
        setFixedSize(520, 160);
        setFocusPolicy(Qt::StrongFocus);
        addButton(QStringLiteral("Close"), [window] { window->setShowCommandPalette(false); });
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            m_window->setShowCommandPalette(false);
            return;
        }
        PlaceholderView::keyPressEvent(event);
    }

private:
    WindowState *m_window;
};

PlaceholderView *makeSheetPlaceholder(const QString &title, const QString &detail, QWidget *parent)
{
    auto *view = new PlaceholderView(title, detail, parent);
    view->setMinimumSize(420, 220);
    return view;
}

} // namespace

namespace HostedViews {

QWidget *makeCanvas(MindMapViewModel *editor, QWidget *parent)
{
    return new CanvasPlaceholder(editor, parent);
}

QWidget *makeSidebar(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    Q_UNUSED(editor)
    Q_UNUSED(window)
    return new PlaceholderView(QStringLiteral("Sidebar"), QStringLiteral("AI chat and outline."), parent);
}

QWidget *makeInspector(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    Q_UNUSED(editor)
    Q_UNUSED(window)
    return new PlaceholderView(QStringLiteral("Inspector"), QStringLiteral("Edits what is selected."), parent);
}

QWidget *makeCommandPalette(MindMapViewModel *editor, WindowState *window, QWidget *parent)
{
    Q_UNUSED(editor)
    return new PalettePlaceholder(window, parent);
}

QWidget *makeAIPromptSheet(MindMapViewModel *editor, QWidget *parent)
{
    PlaceholderView *view = makeSheetPlaceholder(
        QStringLiteral("Generate with AI"), QStringLiteral("Describe a map and let AI build it."), parent);
    view->addButton(QStringLiteral("Close"), [editor] { editor->setShowAIPrompt(false); });
    return view;
}

QWidget *makeSmartPasteSheet(MindMapViewModel *editor, const QString &text, QWidget *parent)
{
    PlaceholderView *view = makeSheetPlaceholder(QStringLiteral("Smart Paste"),
        QStringLiteral("%1 lines of pasted text become topics.").arg(text.count(QLatin1Char('\n')) + 1), parent);
    view->addButton(QStringLiteral("Close"), [editor] { editor->setShowSmartPaste(false); });
    return view;
}

QWidget *makeOnboardingSheet(WindowState *window, QWidget *parent)
{
    PlaceholderView *view = makeSheetPlaceholder(
        QStringLiteral("Welcome to Corvanta"), QStringLiteral("Build maps of ideas on an endless canvas."), parent);
    view->addButton(QStringLiteral("Get Started"), [window] { window->setShowOnboarding(false); });
    return view;
}

QWidget *makeSettingsWindow(QWidget *parent)
{
    return new SettingsWindow(SettingsServices::shared(), parent);
}

QWidget *makeThemeManagerWindow(QWidget *parent)
{
    const SettingsServices &services = SettingsServices::shared();
    return new ThemeManagerView(*services.themes, *services.builderState, services.openWindow, parent);
}

QWidget *makeThemeBuilderWindow(QWidget *parent)
{
    const SettingsServices &services = SettingsServices::shared();
    return new ThemeBuilderView(*services.themes, *services.builderState, parent);
}

void fillOpenRecentMenu(QMenu *menu)
{
    QAction *none = menu->addAction(QStringLiteral("No Recent Documents"));
    none->setEnabled(false);
}

void setUpCheckForUpdates(QAction *action)
{
    // No update feed is configured: the check stays visible and disabled.
    action->setEnabled(false);
}

} // namespace HostedViews
