#include "app/HostedViews.h"

#include "app/PlaceholderView.h"
#include "app/RecentFiles.h"
#include "app/RecentFilesMenu.h"
#include "app/UpdaterManager.h"
#include "app/WindowState.h"
#include "editor/MindMapViewModel.h"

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
    auto *view = new PlaceholderView(
        QStringLiteral("Settings"), QStringLiteral("Appearance, themes and AI providers."), parent);
    view->setMinimumSize(480, 320);
    return view;
}

QWidget *makeThemeManagerWindow(QWidget *parent)
{
    auto *view = new PlaceholderView(QStringLiteral("Theme Manager"), QStringLiteral("Your custom themes."), parent);
    view->setFixedSize(480, 360);
    return view;
}

QWidget *makeThemeBuilderWindow(QWidget *parent)
{
    auto *view = new PlaceholderView(QStringLiteral("Theme Builder"), QStringLiteral("Make a theme."), parent);
    view->setMinimumSize(560, 420);
    return view;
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
