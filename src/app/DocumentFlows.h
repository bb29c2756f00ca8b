#pragma once

#include "app/FileQuestions.h"
#include "app/Scheduler.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class DocumentState;
class ExportFlow;
class FilePanels;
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
// Panels open window-modal without blocking, so a command that shows one returns at once and
// what follows the panel runs when it is answered. The panels, the timers and the Documents
// folder can be replaced (tests drive them without dialogs or waiting).
class DocumentFlows : public QObject
{
    Q_OBJECT

public:
    // What the user chose for a dirty document that could not be saved.
    using UnsavedChoice = FileQuestions::UnsavedChoice;
    using UnsavedPrompt = std::function<UnsavedChoice()>;
    // Asked before Save As replaces an existing file; true replaces it.
    using ReplacePrompt = std::function<bool(const QString &path)>;
    // The user's first Documents folder, or "" when there is none.
    using DocumentsFolder = std::function<QString()>;
    using Then = std::function<void()>;

    static constexpr int autoSaveDelayMs = 5000;
    static constexpr int openFitDelayMs = 200;
    static constexpr int reopenFitDelayMs = 300;

    DocumentFlows(DocumentState *document, MindMapViewModel *editor, WindowState *window, QWidget *windowWidget,
        QObject *parent = nullptr);
    ~DocumentFlows() override;

    void setFilePanels(std::unique_ptr<FilePanels> panels);
    void setScheduler(std::unique_ptr<Scheduler> scheduler);
    void setDocumentsFolder(DocumentsFolder folder) { m_documentsFolder = std::move(folder); }
    // Replaces the question asked about unsaved changes (tests answer it themselves).
    void setUnsavedPrompt(UnsavedPrompt prompt) { m_unsavedPrompt = std::move(prompt); }
    void setReplacePrompt(ReplacePrompt prompt) { m_replacePrompt = std::move(prompt); }
    ExportFlow *exportFlow() const { return m_export; }

    // "openDocument": the Open panel.
    void showOpenPanel();
    // Opens the file or document folder at url and adopts it; "openRecentFile" and a file
    // given on the command line come here.
    void openDocumentAt(const QUrl &url);
    // "saveDocument": writes to the location the user chose, else Save As.
    void saveDocument();
    // "saveDocumentAs": the Save panel; then runs afterSave once the document is written.
    void showSaveAsPanel(Then afterSave = {});
    // "importDocument": the Import panel.
    void showImportPanel();
    // Imports the file at path as a new, unsaved document.
    void importFile(const QString &path);
    // "exportDocument" with its format text.
    void showExportPanel(const QString &format);

    // Writes a dirty document: to its save location, else to a new file in the default folder.
    // A failure is shown once, until a save succeeds again.
    void autoSave();
    // "autoSaveBeforeQuit": the same, without showing a failure (mayQuit asks about it).
    void autoSaveBeforeQuit();
    // The application stopped being active.
    void autoSaveOnResignActive();
    // Called on every notice of the editor's dirty flag: the document turning dirty arms the
    // auto-save timer; after a failed auto-save the next change arms it again.
    void scheduleAutoSave(bool dirty);
    // The main window was first shown with no file to open: reopens the last saved document.
    void loadLastDocument();
    // The folder "Corvanta" in the user's Documents folder, created when missing; "" without one.
    QString defaultSaveFolder() const;

    // New and New from Template: the map becomes a new document, clean, with no history, no
    // save location, and nothing for the next launch to reopen.
    void startNewDocument(MindMap map, bool clearSelection);
    // Before New, New from Template, Open and Import: saves a dirty document, and when that
    // fails asks the user; runs proceed when the document may be replaced (at once, or after a
    // Save As), never when the user cancels.
    void saveBeforeReplacing(Then proceed);
    // Asked after "autoSaveBeforeQuit" when the user quits: true lets the application end. With
    // unsaved work it asks; after a Save As chosen there, quitAgain runs once the file is written.
    bool mayQuit(Then quitAgain = {});

    bool isAutoSaveArmed() const { return m_autoSaveTimer != 0; }

signals:
    // Another document took the open one's place: opened, new, from a template or imported.
    void documentReplaced();

private:
    FilePanels &panels();
    // Writes the document's map to path atomically; false with error on failure.
    bool writeDocument(const QString &path, QString *error) const;
    void adoptOpenedDocument(const QUrl &location, const MindMap &map);
    // Saves a dirty document, then adopts map, read from location; adopted then runs with the
    // map that was adopted.
    void replaceWithOpened(const QUrl &location, MindMap map, std::function<void(const MindMap &)> adopted);
    void saveAsTo(const QString &chosenPath, const Then &afterSave);
    // Bookkeeping after any successful write.
    void noteSaved();
    // The auto-save itself; false with *error when a dirty document could not be written.
    bool writeIfDirty(QString *error);
    void noteAutoSaveFailed(const QString &error, bool alert);
    void armAutoSave();
    void postZoomToFitAfter(int milliseconds);
    UnsavedChoice askAboutUnsavedChanges() const;
    bool askToReplace(const QString &path) const;

    DocumentState *m_document;
    MindMapViewModel *m_editor;
    WindowState *m_window;
    QWidget *m_windowWidget;
    std::unique_ptr<FilePanels> m_panels;
    std::unique_ptr<Scheduler> m_scheduler;
    DocumentsFolder m_documentsFolder;
    UnsavedPrompt m_unsavedPrompt;
    ReplacePrompt m_replacePrompt;
    ExportFlow *m_export;
    Scheduler::Id m_autoSaveTimer = 0;
    bool m_wasDirty = false;
    bool m_autoSaveFailed = false;
    bool m_autoSaveFailureShown = false;
    QString m_autoSaveError; // why the last auto-save failed
};
