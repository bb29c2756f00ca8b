#pragma once

#include <QMainWindow>

class AIStatusOverlay;
class CommandPaletteOverlay;
class DocumentFlows;
class DocumentState;
class ErrorAlert;
class ExportProgressOverlay;
class MainToolbar;
class MainWindowCommands;
class MindMapViewModel;
class SettingsStore;
class SheetHost;
class WindowState;

// The one main window: the editor state for the document, the three columns (sidebar,
// canvas, inspector), the menus and toolbar, the title, the overlays (command palette,
// export card, AI status), the three sheets and the "Error" alert. Keeps the document's map
// and the editor's map equal, and answers the window's commands and the Escape key.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The editor state starts from the document's map; settings hold the window's stored
    // switches and are handed to the editor.
    MainWindow(DocumentState *document, SettingsStore &settings, QWidget *parent = nullptr);
    ~MainWindow() override;

    MindMapViewModel *editor() const { return m_editor; }
    WindowState *windowState() const { return m_state; }
    DocumentFlows *flows() const { return m_flows; }
    DocumentState *document() const { return m_document; }

    QWidget *sidebarColumn() const { return m_sidebar; }
    QWidget *canvasColumn() const { return m_canvas; }
    QWidget *inspectorColumn() const { return m_inspector; }
    MainToolbar *toolbar() const { return m_toolbar; }
    CommandPaletteOverlay *paletteOverlay() const { return m_paletteOverlay; }
    ExportProgressOverlay *exportOverlay() const { return m_exportOverlay; }
    AIStatusOverlay *aiStatus() const { return m_aiStatus; }
    SheetHost *aiPromptSheet() const { return m_aiPromptSheet; }
    SheetHost *smartPasteSheet() const { return m_smartPasteSheet; }
    SheetHost *onboardingSheet() const { return m_onboardingSheet; }
    ErrorAlert *errorAlert() const { return m_errorAlert; }

signals:
    // The window is shown for the first time.
    void firstShown();
    // The first frame of the window has been painted.
    void firstFramePainted();
    // File ▸ Quit.
    void quitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;

private:
    void buildColumns();
    // The columns, toolbar and menu bar as the window state says; while presenting, only the
    // canvas.
    void followChrome();
    // Full screen while the editor presents; the window as it was before once it stops.
    void focusChatIfOpened();
    void followPresentation();
    void buildSheets();
    void runMenuAction(int action);
    void updateTitle();
    void showAbout();

    DocumentState *m_document;
    SettingsStore &m_settings;
    MindMapViewModel *m_editor;
    WindowState *m_state;
    DocumentFlows *m_flows;
    MainWindowCommands *m_commands;
    MainToolbar *m_toolbar = nullptr;
    QWidget *m_sidebar = nullptr;
    QWidget *m_canvas = nullptr;
    QWidget *m_inspector = nullptr;
    QWidget *m_sidebarDivider = nullptr;
    QWidget *m_inspectorDivider = nullptr;
    CommandPaletteOverlay *m_paletteOverlay = nullptr;
    ExportProgressOverlay *m_exportOverlay = nullptr;
    AIStatusOverlay *m_aiStatus = nullptr;
    SheetHost *m_aiPromptSheet = nullptr;
    SheetHost *m_smartPasteSheet = nullptr;
    SheetHost *m_onboardingSheet = nullptr;
    ErrorAlert *m_errorAlert = nullptr;
    bool m_presenting = false;
    Qt::WindowStates m_stateBeforePresentation;
    bool m_shown = false;
    bool m_painted = false;
};
