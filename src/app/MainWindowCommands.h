#pragma once

#include "panels/SidebarTab.h"

#include <QObject>
#include <QVariant>

class DocumentFlows;
class MindMapViewModel;
class WindowState;
struct MindMap;

// The main window's side of the command notifications: observes each command the window
// answers (the canvas answers the rest) and runs it on the editor state, the window state or
// the file flows, for as long as it lives. Also answers the Escape key.
class MainWindowCommands : public QObject
{
    Q_OBJECT

public:
    MainWindowCommands(MindMapViewModel *editor, WindowState *window, DocumentFlows *flows, QObject *parent = nullptr);

    // Runs the first Escape rule that applies; false when none did (the key is passed on).
    bool handleEscapeKey();

private:
    void observeCommands();
    void handleCreateNode();
    void handleCreateEdge();
    void handleDuplicateSelection();
    void handleCollapseNode();
    void handleExpandNode();
    void handleNewDocument();
    // Replaces the map with a new document and shows it from its first topic.
    void startFresh(MindMap map);
    void handleNewFromTemplate(const QVariant &object);
    void handleRequestCreateChild(const QVariant &object);
    void handleOpenRecentFile(const QVariant &object);
    void handleExportDocument(const QVariant &object);
    void handleOpenDocument();
    void toggleTab(SidebarTab tab);

    MindMapViewModel *m_editor;
    WindowState *m_window;
    DocumentFlows *m_flows;
};
