/*
 * Builds the toolbar's actions in its constructor, each triggered signal going to a lambda or slot
 * that sets a flag on the window state, calls the editor or posts a command. Delete is the only
 * button with state of its own: it follows the editor's selection signals.
 */
#include "app/MainToolbar.h"

#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"
#include "widgets/AppIcons.h"
#include "widgets/ShortcutText.h"

#include <QAction>
#include <QKeySequence>
#include <QSizePolicy>
#include <QToolButton>

MainToolbar::MainToolbar(MindMapViewModel *editor, WindowState *window, QWidget *parent)
    : QToolBar(QStringLiteral("Toolbar"), parent)
    , m_editor(editor)
    , m_window(window)
{
    setObjectName(QStringLiteral("mainToolbar"));
    // Fixed in place: it can neither be dragged to another edge nor float.
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(18, 18));

    QAction *sidebar = addButton(QStringLiteral("Toggle Sidebar"), QStringLiteral("sidebar.leading"));
    // The tooltip only shows the shortcut text; no key is bound to the action here.
    sidebar->setToolTip(
        QStringLiteral("Toggle Left Sidebar (%1)").arg(ShortcutText::of(Qt::ALT | Qt::CTRL | Qt::Key_S)));
    connect(sidebar, &QAction::triggered, this, [window] { window->setShowSidebar(!window->showSidebar()); });

    QAction *generate = addButton(QStringLiteral("AI Generate"), QStringLiteral("sparkles"));
    // widgetForAction may give no button, in which case the purple label is skipped.
    if (auto *button = qobject_cast<QToolButton *>(widgetForAction(generate)))
        button->setStyleSheet(QStringLiteral("QToolButton { color: #8E44AD; }"));
    connect(generate, &QAction::triggered, this, [editor] { editor->setShowAIPrompt(true); });

    QAction *chat = addButton(QStringLiteral("AI Chat"), QStringLiteral("bubble.left.and.text.bubble.right"));
    connect(chat, &QAction::triggered, this, [] { CommandCenter::shared().post(CommandNames::toggleAIChat); });

    addSeparator();
    QAction *topic = addButton(QStringLiteral("New Topic"), QStringLiteral("circle.fill"));
    connect(topic, &QAction::triggered, this, &MainToolbar::addTopic);
    QAction *branch = addButton(QStringLiteral("New Branch"), QStringLiteral("arrow.right"));
    connect(branch, &QAction::triggered, this, [editor] { editor->beginEdgeCreation(); });

    addSeparator();
    m_delete = addButton(QStringLiteral("Delete"), QStringLiteral("trash"));
    connect(m_delete, &QAction::triggered, this, [editor] { editor->deleteSelection(); });

    // An expanding spacer pushes the inspector switch to the far end.
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(spacer);

    QAction *inspector = addButton(QStringLiteral("Toggle Inspector"), QStringLiteral("sidebar.trailing"));
    inspector->setToolTip(
        QStringLiteral("Toggle Inspector (%1)").arg(ShortcutText::of(Qt::SHIFT | Qt::CTRL | Qt::Key_I)));
    connect(inspector, &QAction::triggered, this, [window] { window->setShowInspector(!window->showInspector()); });

    connect(editor, &MindMapViewModel::selectedNodeIDsChanged, this, &MainToolbar::updateDeleteEnabled);
    connect(editor, &MindMapViewModel::selectedEdgeIDsChanged, this, &MainToolbar::updateDeleteEnabled);
    // Run once now, since the signals only fire on later changes.
    updateDeleteEnabled();
}

QAction *MainToolbar::addButton(const QString &label, const QString &symbol)
{
    QAction *action = addAction(AppIcons::symbol(symbol), label);
    action->setToolTip(label);
    return action;
}

void MainToolbar::addTopic()
{
    // Each topic is offset diagonally from the last: k = 0 places it at (400, 300), then 40 at
    // (440, 340), 80 at (480, 380); the offset lives in the window state, so it carries over
    // between presses.
    const double k = m_window->newNodeOffset();
    m_editor->addNode(Point(400 + k, 300 + k));
    m_window->setNewNodeOffset(k + 40);
}

void MainToolbar::updateDeleteEnabled()
{
    // Enabled while at least one node or edge is selected.
    m_delete->setEnabled(!m_editor->selectedNodeIDs().isEmpty() || !m_editor->selectedEdgeIDs().isEmpty());
}
