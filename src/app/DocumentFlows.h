#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

class DocumentState;
struct MindMap;
class MindMapViewModel;
class QWidget;
class WindowState;

// The main window's operations on document files: open, save, save as, import, export,
// auto-save, reopening the last document, and saving a dirty document before it is replaced.
// They change the map only by assigning a whole map to the document and the editor state,
// leave the save bookkeeping to MindMapViewModel::recordSave, and report failures through the
// window's "Error" alert (WindowState::reportError).
//
// Panels open window-modal without blocking (QFileDialog::open with a completion), so a
// command that shows one returns at once.
class DocumentFlows : public QObject
{
    Q_OBJECT

public:
    // What the user chose for a dirty document that could not be saved.
    enum class UnsavedChoice { saveAs, discard, cancel };
    using UnsavedPrompt = std::function<UnsavedChoice()>;

    DocumentFlows(DocumentState *document, MindMapViewModel *editor, WindowState *window, QWidget *windowWidget,
        QObject *parent = nullptr);

    // "openDocument": the Open panel.
    void showOpenPanel();
    // Opens the file or document folder at url and adopts it; "openRecentFile" and a file
    // given on the command line come here.
    void openDocumentAt(const QUrl &url);
    // "saveDocument": writes to the chosen save location, else Save As.
    void saveDocument();
    // "saveDocumentAs": the Save panel.
    void showSaveAsPanel();
    // "importDocument": the Import panel.
    void showImportPanel();
    // "exportDocument" with its format text.
    void showExportPanel(const QString &format);

    // Writes a dirty document to its save location ("autoSaveBeforeQuit", the timer).
    void autoSave();
    // The application stopped being active.
    void autoSaveOnResignActive();
    // Called on every change of the editor's dirty flag.
    void scheduleAutoSave(bool dirty);
    // The main window was first shown with no file to open: reopens the last saved document.
    void loadLastDocument();

    // Before New, New from Template, Open and Import: saves a dirty document; when that
    // fails, asks the user. True when the document may be replaced.
    bool saveBeforeReplacing();
    // Asked after "autoSaveBeforeQuit" when the user quits: false keeps the application running.
    bool mayQuit();

    // Replaces the question asked by saveBeforeReplacing (tests answer it themselves).
    void setUnsavedPrompt(UnsavedPrompt prompt) { m_unsavedPrompt = std::move(prompt); }

private:
    // Writes the document's map to path atomically; false with error on failure.
    bool writeDocument(const QString &path, QString *error) const;
    // The adoption steps of an opened document; saveLocation is what later saves write to.
    void adoptOpenedDocument(const QUrl &saveLocation, const MindMap &map);
    UnsavedChoice askAboutUnsavedChanges() const;

    DocumentState *m_document;
    MindMapViewModel *m_editor;
    WindowState *m_window;
    QWidget *m_windowWidget;
    UnsavedPrompt m_unsavedPrompt;
};
