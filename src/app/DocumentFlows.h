#pragma once

#include "app/BackgroundWriter.h"
#include "app/FileQuestions.h"
#include "app/Scheduler.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class DocumentState;
class ExportFlow;
class FilePanels;
struct MindMap;
class MindMapViewModel;
class QWidget;
class WindowState;

// The main window's operations on document files: open, save, save as, import, export,
// auto-save, reopening the last document, and saving a dirty document before it is replaced.
// It is also how the editor opens a whole map the assistant made (as a new document).
// They change the map only by assigning a whole map to the document and the editor state,
// leave the save bookkeeping to MindMapViewModel::recordSave, and report failures through the
// window's "Error" alert (WindowState::reportError).
//
// Panels open window-modal without blocking, so a command that shows one returns at once and
// what follows the panel runs when it is answered. The panels, the timers, the Documents
// folder and the writer can be replaced (tests drive them without dialogs or waiting).
//
// Auto-saves on the timer and on leaving the application are written in the background, so a
// large map never stops the window; one write runs at a time, and a save asked for meanwhile
// writes the map as it is once that write has ended. Everything else that writes or replaces
// the document (Save, Save As, quitting, New, Open, Import) first waits for a running write.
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
    // Encodes and writes a map to a file; called on a thread of its own for auto-saves.
    using Writer = BackgroundWriter::Writer;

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
    // Replaces how every save writes (tests: a writer that fails, or waits to be let go).
    void setWriter(Writer writer) { m_write = std::move(writer); }
    ExportFlow *exportFlow() const { return m_export; }

    // "openDocument": the Open panel.
    void showOpenPanel();
    // Opens the file or document folder at url and adopts it; "openRecentFile" and a file
    // given on the command line come here.
    void openDocumentAt(const QUrl &url);
    // "saveDocument": writes to the location the user chose, else Save As. A file there that
    // is read-only is said to be so first; Save As then starts at that file's folder and name.
    void saveDocument();
    // "saveDocumentAs": the Save panel; then runs afterSave once the document is written. The
    // panel starts at the folder and name of startingAt, when given, else in the default folder
    // with the map's title.
    void showSaveAsPanel(Then afterSave = {}, const QString &startingAt = {});
    // "importDocument": the Import panel.
    void showImportPanel();
    // Imports the file at path as a new, unsaved document.
    void importFile(const QString &path);
    // A map that is no file yet (an import, a whole map the assistant made) becomes a new,
    // unsaved, dirty document: the open document is saved first (saveBeforeReplacing), and the
    // new one never takes over its save location, so auto-save never writes into that file.
    // opened runs once the map is the open document; neither happens when the user cancels.
    void openUnsavedDocument(MindMap map, Then opened = {});
    // "exportDocument" with its format text.
    void showExportPanel(const QString &format);

    // Writes a dirty document in the background: to its save location, else to a new file in the
    // default folder. A failure is shown once, until a save succeeds again.
    void autoSave();
    // "autoSaveBeforeQuit": the same, at once and waiting for the write, without showing a
    // failure (mayQuit asks about it).
    void autoSaveBeforeQuit();
    // Whether an auto-save is being written in the background.
    bool isSaving() const { return m_background->isRunning(); }
    // Waits for an auto-save being written and takes in its result (a failure is not shown).
    void finishSaving();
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
    // save location, nothing for the next launch to reopen, and none of the old document's view
    // state (selection, collapsed topics, search, presentation...).
    void startNewDocument(MindMap map);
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
    // Runs next once the user has dismissed the error alert shown now.
    void afterErrorDismissed(Then next);
    // Bookkeeping after any successful write.
    void noteSaved();
    // Where an auto-save writes: the save location, else a new file in the default folder.
    struct AutoSaveTarget
    {
        QUrl location;
        bool isSaveLocation = false;
    };
    std::optional<AutoSaveTarget> autoSaveTarget(QString *error) const;
    // The auto-save at once; false with *error when a dirty document could not be written.
    bool writeIfDirty(QString *error);
    // Bookkeeping after an auto-save wrote map; the document stays dirty when its map has
    // changed since.
    void noteAutoSaved(const AutoSaveTarget &target, const MindMap &map);
    void logAutoSaveFailure(const AutoSaveTarget &target, const QString &error) const;
    void backgroundSaveEnded(
        const AutoSaveTarget &target, const MindMap &map, bool written, const QString &error, bool waited);
    void noteAutoSaveFailed(const QString &error, bool alert);
    void armAutoSave();
    // Posts "zoomToFit" after milliseconds; a map opened as the window starts is fitted until the
    // user moves the view, so it is still fitted once the window has taken its final size.
    void postZoomToFitAfter(int milliseconds, bool untilMoved);
    // Whether the window has not been shown yet (a file given on the command line opens then).
    bool windowStarting() const;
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
    Writer m_write;
    BackgroundWriter *m_background;
    bool m_saveAgain = false; // a save was asked for while one was being written
    Scheduler::Id m_autoSaveTimer = 0;
    bool m_wasDirty = false;
    bool m_autoSaveFailed = false;
    bool m_autoSaveFailureShown = false;
    QString m_autoSaveError; // why the last auto-save failed
};
