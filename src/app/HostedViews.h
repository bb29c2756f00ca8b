#pragma once

#include <QString>

class MindMapViewModel;
class QAction;
class QMenu;
class QWidget;
class WindowState;

// The views the main window and the application host but do not build themselves: one
// function per hosted content, each building the widget and returning it (owned by parent).
// The shell knows nothing of a view's insides; it talks to it only through the editor state,
// the command centre and the bindings named below.
//
// Bindings: a view that must change window state writes it on the WindowState it is given
// (WindowState's setters notify the shell), or on the editor state.
namespace HostedViews {

// The centre column, with the breadcrumb bar and the mini map while their settings are on
// (NavigationOverlays). Built once per window. Installs the editor's key and scroll monitors
// each time it is shown (MindMapViewModel::installKeyMonitor / installScrollMonitor) and
// observes its own commands (zooms, layouts, recolouring, regions, "startInlineEdit").
QWidget *makeCanvas(MindMapViewModel *editor, QWidget *parent);

// The left column (260 wide), built once. Shows the chat or the outline as
// window->sidebarTab() says, following sidebarTabChanged; its tab bar writes setSidebarTab.
QWidget *makeSidebar(MindMapViewModel *editor, WindowState *window, QWidget *parent);

// The right column (320 wide), built once. Writes window->setTextFieldFocused while one of its
// text fields has the keyboard focus.
QWidget *makeInspector(MindMapViewModel *editor, WindowState *window, QWidget *parent);

// The command palette, built anew each time it opens, with an empty query and the first row
// highlighted; the shell places it 80 below the top of the window over a dimmed backdrop.
// It closes itself with window->setShowCommandPalette(false) (Escape, or after running a
// command); the shell then deletes it.
QWidget *makeCommandPalette(MindMapViewModel *editor, WindowState *window, QWidget *parent);

// Sheets: each built anew when its flag turns true and shown in a window-modal dialog that
// the shell owns. The content dismisses the sheet by writing its flag false; when the user
// dismisses the dialog itself (Escape, its close button) the shell writes the flag false.
//
// The AI prompt sheet (flag: editor->showAIPrompt), with an empty prompt and the
// "brainstorm" mode selected.
QWidget *makeAIPromptSheet(MindMapViewModel *editor, QWidget *parent);
// The smart-paste sheet (flag: editor->showSmartPaste) for the text read when it opens.
QWidget *makeSmartPasteSheet(MindMapViewModel *editor, const QString &text, QWidget *parent);
// The onboarding sheet (flag: window->showOnboarding), on its first of five pages. When it
// closes, the shell stores "onboardingShown".
QWidget *makeOnboardingSheet(WindowState *window, QWidget *parent);

// Windows opened by id through AppWindows ("settings", "theme-manager", "theme-builder").
// Each content is built when its window opens and deleted when the window closes.
QWidget *makeSettingsWindow(QWidget *parent);
// Sized to its content and not resizable.
QWidget *makeThemeManagerWindow(QWidget *parent);
// Resizable, never smaller than the content's minimum size.
QWidget *makeThemeBuilderWindow(QWidget *parent);

// Menu contents that come from elsewhere. The "Open Recent" submenu, filled (and kept up to
// date) by the recent-documents list; it posts "openRecentFile" with a file URL.
void fillOpenRecentMenu(QMenu *menu);
// "Check for Updates…": its action and enabled state come from the update check.
void setUpCheckForUpdates(QAction *action);

} // namespace HostedViews
