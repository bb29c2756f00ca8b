/*
 * Turns named command notifications into actions on the editor state, the window state and the
 * file flows. The constructor registers every handler at once through observeCommands, with this
 * object as the observer. Commands without an object run a plain handler. Those that carry one (a
 * recent file's URL, a template name, a node ID, an export format) pass it through objectOf, which
 * drops it unless its type matches exactly. New Topic, New Branch and Duplicate do nothing while
 * the editor presents, and commands that replace the document go through saveBeforeReplacing
 * before startFresh resets the zoom and centring.
 */
#include "app/MainWindowCommands.h"

#include "app/CommandRules.h"
#include "app/DocumentFlows.h"
#include "app/WindowState.h"
#include "canvas/CanvasView.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"

#include <QUrl>
#include <QUuid>

namespace {

// The object of a command when it holds exactly the expected type; other objects are ignored.
template <typename T> std::optional<T> objectOf(const QVariant &object)
{
    // Exact type match only, with no conversion: a QVariant holding a QByteArray yields nullopt
    // for T = QString, and an empty QVariant never matches.
    if (object.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return object.value<T>();
}

} // namespace

MainWindowCommands::MainWindowCommands(
    MindMapViewModel *editor, WindowState *window, DocumentFlows *flows, QObject *parent)
    : QObject(parent)
    , m_editor(editor)
    , m_window(window)
    , m_flows(flows)
{
    observeCommands();
}

void MainWindowCommands::observeCommands()
{
    CommandCenter &center = CommandCenter::shared();
    // Adapts a handler that needs no object, so the command's QVariant is discarded; this object
    // is passed as the observer of each command.
    const auto on = [&](const QString &name, std::function<void()> handler) {
        center.observe(name, this, [handler = std::move(handler)](const QVariant &) { handler(); });
    };
    // Adapts a member handler that takes the command's object and calls it through the member
    // pointer on this object.
    const auto withObject = [&](const QString &name, void (MainWindowCommands::*handler)(const QVariant &)) {
        center.observe(name, this, [this, handler](const QVariant &object) { (this->*handler)(object); });
    };
    // Plain pointer copies for the lambdas below, which capture them by value and call the editor,
    // the window state or the flows directly.
    MindMapViewModel *editor = m_editor;
    WindowState *window = m_window;
    DocumentFlows *flows = m_flows;

    on(CommandNames::createNode, [this] { handleCreateNode(); });
    on(CommandNames::createEdge, [this] { handleCreateEdge(); });
    on(CommandNames::openDocument, [this] { handleOpenDocument(); });
    withObject(CommandNames::openRecentFile, &MainWindowCommands::handleOpenRecentFile);
    on(CommandNames::saveDocument, [flows] { flows->saveDocument(); });
    on(CommandNames::undo, [editor] { editor->undo(); });
    on(CommandNames::redo, [editor] { editor->redo(); });
    on(CommandNames::duplicateSelection, [this] { handleDuplicateSelection(); });
    on(CommandNames::toggleSearch, [editor] { editor->toggleSearch(); });
    on(CommandNames::toggleOutline, [this] { toggleTab(SidebarTab::outline); });
    on(CommandNames::toggleAIChat, [this] { toggleTab(SidebarTab::aiChat); });
    on(CommandNames::collapseNode, [this] { handleCollapseNode(); });
    on(CommandNames::expandNode, [this] { handleExpandNode(); });
    on(CommandNames::togglePresentation, [editor] { editor->togglePresentation(); });
    // Flips the palette relative to its current value, so the same command both opens and closes
    // it.
    on(CommandNames::toggleCommandPalette, [window] { window->setShowCommandPalette(!window->showCommandPalette()); });
    on(CommandNames::aiGenerate, [editor] { editor->setShowAIPrompt(true); });
    withObject(CommandNames::newFromTemplate, &MainWindowCommands::handleNewFromTemplate);
    on(CommandNames::newDocument, [this] { handleNewDocument(); });
    withObject(CommandNames::requestCreateChild, &MainWindowCommands::handleRequestCreateChild);
    on(CommandNames::showOnboarding, [window] { window->setShowOnboarding(true); });
    on(CommandNames::autoSaveBeforeQuit, [flows] { flows->autoSaveBeforeQuit(); });
    on(CommandNames::toggleInspector, [window] { window->setShowInspector(!window->showInspector()); });
    on(CommandNames::toggleSidebar, [window] { window->setShowSidebar(!window->showSidebar()); });
    on(CommandNames::saveDocumentAs, [flows] { flows->showSaveAsPanel(); });
    on(CommandNames::importDocument, [flows] { flows->showImportPanel(); });
    withObject(CommandNames::exportDocument, &MainWindowCommands::handleExportDocument);
}

void MainWindowCommands::handleCreateNode()
{
    if (m_editor->isPresentationMode())
        return;
    const TreeInfo &tree = m_editor->treeInfo();
    // With a selection, the new topic becomes a sibling of the first selected node: if B's parent
    // is A, the child is added to A. A selected root has no parent entry, so it gets the child
    // itself.
    if (!m_editor->selectedNodeIDs().isEmpty()) {
        const QUuid selected = m_editor->selectedNodeIDs().first();
        const auto parent = tree.parent.constFind(selected);
        m_editor->addChild(parent != tree.parent.cend() ? *parent : selected);
        return;
    }
    const MindMap &map = m_editor->mindMap();
    // An empty map has no parent to use, so a free node is placed at the fixed canvas point (400,
    // 300).
    if (map.nodes.isEmpty()) {
        m_editor->addNode(Point(400, 300));
        return;
    }
    // With nothing selected, the new topic is a child of the first root, or of the first node when
    // the tree reports no roots.
    m_editor->addChild(!tree.roots.isEmpty() ? tree.roots.first() : map.nodes.first().id);
}

void MainWindowCommands::handleCreateEdge()
{
    if (m_editor->isPresentationMode())
        return;
    // The command toggles: the first press enters branch mode through beginEdgeCreation, and the
    // second leaves it and clears the chosen source so a later start begins without one.
    if (!m_editor->isEdgeCreationMode()) {
        m_editor->beginEdgeCreation();
        return;
    }
    m_editor->setEdgeCreationMode(false);
    m_editor->setEdgeCreationSourceID(QUuid());
}

void MainWindowCommands::handleDuplicateSelection()
{
    if (m_editor->isPresentationMode())
        return;
    // Duplicates through the copy and paste path, so what copySelection keeps is overwritten by
    // the current selection before paste runs.
    m_editor->copySelection();
    m_editor->paste();
}

void MainWindowCommands::handleCollapseNode()
{
    const QUuid first = m_editor->selectedNodeIDs().first();
    if (first.isNull())
        return;
    const TreeInfo &tree = m_editor->treeInfo();
    // toggleCollapse flips the state, so it is called only on a node that has children and is
    // still expanded; calling it on an already collapsed node would expand it.
    if (!tree.children.value(first).isEmpty() && !m_editor->collapsedNodeIDs().contains(first))
        m_editor->toggleCollapse(first);
}

void MainWindowCommands::handleExpandNode()
{
    const QUuid first = m_editor->selectedNodeIDs().first();
    // Likewise only a collapsed node is toggled, so Expand never collapses a node.
    if (!first.isNull() && m_editor->collapsedNodeIDs().contains(first))
        m_editor->toggleCollapse(first);
}

void MainWindowCommands::toggleTab(SidebarTab tab)
{
    // CommandRules decides the next sidebar visibility and tab from the current pair and the tab
    // that was asked for.
    const CommandRules::SidebarState next
        = CommandRules::afterTabToggle({ m_window->showSidebar(), m_window->sidebarTab() }, tab);
    // The tab first, so the sidebar shows the right one the moment it appears.
    if (next.tab != m_window->sidebarTab())
        m_window->setSidebarTab(next.tab);
    m_window->setShowSidebar(next.show);
}

void MainWindowCommands::handleNewDocument()
{
    // Nothing is replaced here: the fresh map is started only from the closure handed to
    // saveBeforeReplacing.
    m_flows->saveBeforeReplacing([this] { startFresh(MindMap()); });
}

void MainWindowCommands::startFresh(MindMap map)
{
    m_flows->startNewDocument(std::move(map));
    // The view of the map that was open may look anywhere (far out on a large map): a new map
    // shows as the application shows one at start, its first topic in the middle.
    m_editor->setCanvasZoom(CanvasView::firstZoom);
    // A map with topics is centred on its first one; an empty map keeps only the reset zoom.
    if (!m_editor->mindMap().nodes.isEmpty())
        m_editor->centerOnNode(m_editor->mindMap().nodes.first().id);
}

void MainWindowCommands::handleNewFromTemplate(const QVariant &object)
{
    // A template is chosen by its name. Any other object type, or a name that matches no template,
    // does nothing.
    const std::optional<QString> name = objectOf<QString>(object);
    if (!name)
        return;
    for (const MindMap::Template &entry : MindMap::templates()) {
        if (entry.name != *name)
            continue;
        // The map is built now and held by the closure, and startFresh receives a copy of it when
        // the closure runs. Only the first template whose name matches is used.
        m_flows->saveBeforeReplacing(
            [this, map = MindMap::fromTemplate(entry.name, entry.topics)] { startFresh(map); });
        return;
    }
}

void MainWindowCommands::handleRequestCreateChild(const QVariant &object)
{
    // The object is the parent node's ID; an object of any other type is ignored.
    if (const std::optional<QUuid> id = objectOf<QUuid>(object))
        m_editor->addChild(*id);
}

void MainWindowCommands::handleOpenDocument()
{
    m_flows->showOpenPanel();
}

void MainWindowCommands::handleOpenRecentFile(const QVariant &object)
{
    // A recent file arrives as a QUrl object, and the flows open it directly, without showing the
    // open panel.
    if (const std::optional<QUrl> url = objectOf<QUrl>(object))
        m_flows->openDocumentAt(*url);
}

void MainWindowCommands::handleExportDocument(const QVariant &object)
{
    // The object is the format string from the menu table, such as "png" for the PNG Image item.
    if (const std::optional<QString> format = objectOf<QString>(object))
        m_flows->showExportPanel(*format);
}

// Asks CommandRules for the single action that the editor's current state calls for, then undoes
// that one mode, so each press undoes at most one.
bool MainWindowCommands::handleEscapeKey()
{
    using CommandRules::EscapeAction;
    switch (CommandRules::escapeAction(CommandRules::escapeStateOf(*m_editor))) {
    case EscapeAction::leaveBranchMode:
        m_editor->setEdgeCreationMode(false);
        m_editor->setEdgeCreationSourceID(QUuid());
        return true;
    case EscapeAction::leavePresentation:
        m_editor->togglePresentation();
        return true;
    case EscapeAction::closeQuickLook:
        m_editor->setQuickLookNodeID(QUuid());
        return true;
    case EscapeAction::closeSearch:
        m_editor->toggleSearch();
        return true;
    case EscapeAction::resetLens:
        m_editor->setActiveLens(MindMapViewModel::FocusLens::none);
        return true;
    case EscapeAction::clearSelection:
        m_editor->clearSelection();
        return true;
    // Returning false lets the caller pass Escape on to other handlers.
    case EscapeAction::ignore:
        return false;
    }
    // Reached only for a value outside the listed cases, which is treated as unhandled.
    return false;
}
