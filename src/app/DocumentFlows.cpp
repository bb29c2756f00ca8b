#include "app/DocumentFlows.h"

#include "app/DocumentNames.h"
#include "app/DocumentState.h"
#include "app/ExportFlow.h"
#include "app/FilePanels.h"
#include "app/FileQuestions.h"
#include "app/LastDocument.h"
#include "app/RecentFiles.h"
#include "app/WindowState.h"
#include "editor/Bookmark.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/DocumentViewState.h"
#include "editor/MindMapViewModel.h"
#include "interchange/ImportDispatcher.h"
#include "model/AtomicFileWriter.h"
#include "model/BoundedFile.h"
#include "model/MindMapDocument.h"
#include "model/PathResolution.h"
#include "model/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QWidget>

#include <utility>

namespace {

const QString lastSavedFilePathKey = QStringLiteral("lastSavedFilePath");
const QString lastSavedFileBookmarkKey = QStringLiteral("lastSavedFileBookmark");

QString localPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.path();
}

// Whether anything, even a dangling link, takes up the name: an auto-save never writes
// through a link it did not make.
bool nameTaken(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// The location of an opened file or folder as the kernel reached it: the same file when links
// are followed anew at each save or when they are changed after the read.
QUrl openedLocation(const QString &path)
{
    return QUrl::fromLocalFile(PathResolution::canonical(path).value_or(path));
}

// What later saves write for an opened location: the very file that was read, a document
// folder through its "document.json".
QUrl saveLocationFor(const QString &openedPath)
{
    if (const std::optional<QString> read = MindMapDocument::documentTextPath(openedPath))
        return QUrl::fromLocalFile(*read);
    const QFileInfo info(openedPath); // gone since it was read: where it was
    const QString file = info.isDir() ? QDir(info.absoluteFilePath()).filePath(MindMapDocument::documentFileName())
                                      : info.absoluteFilePath();
    return QUrl::fromLocalFile(file);
}

// The entry the recent documents get for a save location: a "document.json" is listed as the
// folder that holds it, which opens the same document under a name the user knows.
QUrl recentEntryFor(const QUrl &location)
{
    const QFileInfo info(location.toLocalFile());
    if (info.fileName() == MindMapDocument::documentFileName())
        return QUrl::fromLocalFile(info.absolutePath());
    return location;
}

QString firstDocumentsFolder()
{
    return QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation).value(0);
}

} // namespace

DocumentFlows::DocumentFlows(
    DocumentState *document, MindMapViewModel *editor, WindowState *window, QWidget *windowWidget, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_editor(editor)
    , m_window(window)
    , m_windowWidget(windowWidget)
    , m_scheduler(std::make_unique<TimerScheduler>())
    , m_documentsFolder(firstDocumentsFolder)
    , m_export(new ExportFlow(document, window, editor->settings(), this))
    , m_write(&MindMapDocument::writeFile)
    , m_background(new BackgroundWriter(this))
    , m_wasDirty(editor->isDirty())
{
    QPointer<DocumentFlows> self(this);
    editor->setNewDocumentOpener([self](MindMap map, std::function<void()> opened) {
        if (self)
            self->openUnsavedDocument(std::move(map), std::move(opened));
    });
}

DocumentFlows::~DocumentFlows() = default;

void DocumentFlows::setFilePanels(std::unique_ptr<FilePanels> panels)
{
    m_panels = std::move(panels);
    m_export->setFilePanels(m_panels.get());
}

void DocumentFlows::setScheduler(std::unique_ptr<Scheduler> scheduler)
{
    m_scheduler = std::move(scheduler);
    m_autoSaveTimer = 0;
}

FilePanels &DocumentFlows::panels()
{
    if (!m_panels)
        setFilePanels(std::make_unique<DialogFilePanels>(m_windowWidget));
    return *m_panels;
}

// ---- opening

void DocumentFlows::showOpenPanel()
{
    FilePanels::OpenRequest request;
    request.title = QStringLiteral("Open");
    request.nameFilters = { QStringLiteral("Mind Maps (*.mindmap *.json)") };
    panels().chooseFileToOpen(request, [this](const QString &path) {
        if (path.isEmpty())
            return;
        QString error;
        const std::optional<MindMap> map = MindMapDocument::readFile(path, &error);
        if (!map) {
            m_window->reportError(QStringLiteral("Failed to open document: ") + error);
            return;
        }
        replaceWithOpened(openedLocation(path), *map, {});
    });
}

void DocumentFlows::openDocumentAt(const QUrl &url)
{
    const QString path = localPath(url);
    const bool scoped = Bookmark::startAccessing(url);
    const auto endAccess = qScopeGuard([&] {
        if (scoped)
            Bookmark::stopAccessing(url);
    });
    const QFileInfo info(path);
    if (!info.exists()) {
        m_window->reportError(QStringLiteral("File not found: ") + info.fileName());
        RecentFiles::shared().remove(url);
        return;
    }
    QString error;
    const std::optional<MindMap> map = MindMapDocument::readFile(path, &error);
    if (!map) {
        m_window->reportError(QStringLiteral("Failed to open document: ") + error);
        return;
    }
    replaceWithOpened(openedLocation(path), *map, [name = info.fileName()](const MindMap &adopted) {
        qInfo().noquote() << QStringLiteral("Corvanta: loaded %1 nodes from %2").arg(adopted.nodes.size()).arg(name);
    });
}

void DocumentFlows::replaceWithOpened(const QUrl &location, MindMap map, std::function<void(const MindMap &)> adopted)
{
    const bool wasDirty = m_editor->isDirty();
    saveBeforeReplacing([this, location, wasDirty, map = std::move(map), adopted = std::move(adopted)] {
        MindMap opened = map;
        if (wasDirty) {
            // The save may have just written the very file being opened (the user opened the
            // open document): what opens is then the file as saved, not the read made before.
            QString error;
            std::optional<MindMap> reread = MindMapDocument::readFile(location.toLocalFile(), &error);
            if (!reread) {
                m_window->reportError(QStringLiteral("Failed to open document: ") + error);
                return;
            }
            opened = std::move(*reread);
        }
        adoptOpenedDocument(location, opened);
        if (adopted)
            adopted(opened);
    });
}

void DocumentFlows::adoptOpenedDocument(const QUrl &location, const MindMap &map)
{
    finishSaving();
    const QUrl saveLocation = saveLocationFor(location.toLocalFile());
    DocumentViewState::clear(*m_editor);
    m_document->setMindMap(map);
    m_editor->setMindMap(map);
    m_editor->clearHistory();
    m_editor->recordSave(saveLocation, true);
    noteSaved();
    RecentFiles::shared().add(recentEntryFor(saveLocation));
    m_editor->setCanvasOffset(QSizeF(0, 0));
    m_editor->setCanvasZoom(1.0);
    postZoomToFitAfter(openFitDelayMs, windowStarting());
    emit documentReplaced();
}

void DocumentFlows::loadLastDocument()
{
    const std::optional<LastDocument::Location> location = LastDocument::locate(m_editor->settings());
    if (!location)
        return;
    const QString path = location->url.toLocalFile();
    QString error;
    const std::optional<MindMap> map = MindMapDocument::readFile(path, &error);
    if (!map) {
        LastDocument::systemLog(QStringLiteral("Corvanta: load failed: %1").arg(error));
        SettingsStore &settings = m_editor->settings();
        settings.remove(lastSavedFilePathKey);
        settings.remove(lastSavedFileBookmarkKey);
        if (location->scoped)
            Bookmark::stopAccessing(location->url);
        m_window->reportError(QStringLiteral("Could not open last document: ") + error);
        return;
    }
    finishSaving();
    DocumentViewState::clear(*m_editor);
    m_document->setMindMap(*map);
    m_editor->setMindMap(*map);
    m_editor->clearHistory();
    const QUrl saveLocation = saveLocationFor(path);
    m_editor->recordSave(saveLocation, true);
    noteSaved();
    RecentFiles::shared().add(recentEntryFor(saveLocation));
    if (location->scoped)
        m_editor->setHeldScopedURL(location->url);
    LastDocument::systemLog(
        QStringLiteral("Corvanta: loaded %1 nodes from %2").arg(map->nodes.size()).arg(QFileInfo(path).fileName()));
    postZoomToFitAfter(reopenFitDelayMs, true); // as the window is first shown
}

void DocumentFlows::postZoomToFitAfter(int milliseconds, bool untilMoved)
{
    const QVariant object = untilMoved ? QVariant(CommandNames::fitUntilMoved) : QVariant();
    m_scheduler->callAfter(milliseconds, [object] { CommandCenter::shared().post(CommandNames::zoomToFit, object); });
}

bool DocumentFlows::windowStarting() const
{
    return !m_windowWidget || !m_windowWidget->isVisible();
}

// ---- saving

bool DocumentFlows::writeDocument(const QString &path, QString *error) const
{
    return m_write(m_document->mindMap(), path, error);
}

void DocumentFlows::saveDocument()
{
    finishSaving(); // two writes never run at once
    const QUrl location = m_editor->lastSavedFilePath();
    if (m_editor->hasExplicitSavePath() && !location.isEmpty()) {
        const QString path = localPath(location);
        QString error;
        if (writeDocument(path, &error)) {
            m_editor->recordSave(location, true);
            noteSaved();
            RecentFiles::shared().add(recentEntryFor(location));
            return;
        }
        // A file the user keeps read-only is no passing fault: say so first, then offer a copy
        // beside it.
        if (AtomicFileWriter::isReadOnlyTarget(path)) {
            // Said once: an auto-save that fails the same way meanwhile keeps quiet, so no alert
            // comes up over Save As and takes the name being typed.
            noteAutoSaveFailed(error, false);
            m_autoSaveFailureShown = true;
            m_window->reportError(QStringLiteral("Failed to save document: ") + error);
            afterErrorDismissed([this, path] { showSaveAsPanel({}, path); });
            return;
        }
    }
    showSaveAsPanel();
}

void DocumentFlows::afterErrorDismissed(Then next)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_window, &WindowState::showErrorChanged, this, [this, connection, next = std::move(next)] {
        if (m_window->showError())
            return;
        disconnect(*connection);
        next();
    });
}

void DocumentFlows::showSaveAsPanel(Then afterSave, const QString &startingAt)
{
    FilePanels::SaveRequest request;
    request.title = QStringLiteral("Save As");
    request.nameFilters = { QStringLiteral("Corvanta Map (*.mindmap)") };
    if (startingAt.isEmpty()) {
        request.suggestedName
            = DocumentNames::suggestedName(m_document->mindMap().title, QLatin1String(DocumentNames::extension));
        request.folder = defaultSaveFolder();
    } else {
        const QFileInfo file(startingAt);
        request.suggestedName = file.fileName();
        request.folder = file.absolutePath();
    }
    panels().chooseSaveLocation(request, [this, afterSave = std::move(afterSave)](const QString &path) {
        if (!path.isEmpty())
            saveAsTo(path, afterSave);
    });
}

void DocumentFlows::saveAsTo(const QString &chosenPath, const Then &afterSave)
{
    const QString path = DocumentNames::withDocumentExtension(chosenPath);
    const QFileInfo target(path);
    if (nameTaken(path) && !target.isDir() && !askToReplace(path))
        return;
    finishSaving(); // two writes never run at once
    QString error;
    if (!writeDocument(path, &error)) {
        m_window->reportError(QStringLiteral("Failed to save document: ") + error);
        return;
    }
    // The file written, as the writer reached it through any links.
    const QUrl location = openedLocation(path);
    m_editor->recordSave(location, true);
    noteSaved();
    RecentFiles::shared().add(recentEntryFor(location));
    if (afterSave)
        afterSave();
}

QString DocumentFlows::defaultSaveFolder() const
{
    const QString documents = m_documentsFolder ? m_documentsFolder() : QString();
    if (documents.isEmpty())
        return QString();
    const QString folder = QDir(documents).filePath(QStringLiteral("Corvanta"));
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder); // a failure shows in the write that follows
    return folder;
}

// ---- auto-save

void DocumentFlows::autoSave()
{
    if (m_background->isRunning()) {
        // One write at a time: the map as it is then is written once this one has ended.
        m_saveAgain = true;
        return;
    }
    if (!m_editor->isDirty())
        return;
    QString error;
    const std::optional<AutoSaveTarget> target = autoSaveTarget(&error);
    if (!target) {
        noteAutoSaveFailed(error, true);
        return;
    }
    // The map as it is now; edits made while it is written change the window's copy only.
    const MindMap map = m_document->mindMap();
    m_background->start(m_write, map, localPath(target->location),
        [this, target = *target, map](bool written, const QString &error, bool waited) {
            backgroundSaveEnded(target, map, written, error, waited);
        });
}

void DocumentFlows::backgroundSaveEnded(
    const AutoSaveTarget &target, const MindMap &map, bool written, const QString &error, bool waited)
{
    if (written) {
        noteAutoSaved(target, map);
    } else {
        logAutoSaveFailure(target, error);
        // Whoever waited for the write says what follows (Save As, the question about unsaved work).
        noteAutoSaveFailed(error, !waited);
    }
    if (waited || !m_editor->isDirty()) {
        m_saveAgain = false;
        return;
    }
    if (std::exchange(m_saveAgain, false)) {
        autoSave();
        return;
    }
    // Changes made while the file was written are saved as any change is, five seconds on.
    if (!(m_document->mindMap() == map) && !m_autoSaveTimer)
        armAutoSave();
}

void DocumentFlows::finishSaving()
{
    m_saveAgain = false; // whoever waits writes or replaces the document next
    m_background->finish();
}

void DocumentFlows::autoSaveBeforeQuit()
{
    // Quietly: the question about unsaved work follows, or the application ends.
    QString error;
    if (!writeIfDirty(&error))
        noteAutoSaveFailed(error, false);
}

std::optional<DocumentFlows::AutoSaveTarget> DocumentFlows::autoSaveTarget(QString *error) const
{
    const QUrl location = m_editor->lastSavedFilePath();
    if (!location.isEmpty())
        return AutoSaveTarget { location, true };
    const QString folder = defaultSaveFolder();
    if (folder.isEmpty()) {
        *error = QStringLiteral("There is no Documents folder to save the map in.");
        return std::nullopt;
    }
    const QString path = DocumentNames::autoSavePath(folder, m_document->mindMap().title, nameTaken);
    return AutoSaveTarget { QUrl::fromLocalFile(path), false };
}

bool DocumentFlows::writeIfDirty(QString *error)
{
    finishSaving();
    if (!m_editor->isDirty())
        return true;
    const std::optional<AutoSaveTarget> target = autoSaveTarget(error);
    if (!target)
        return false;
    const MindMap map = m_document->mindMap();
    if (!m_write(map, localPath(target->location), error)) {
        logAutoSaveFailure(*target, *error);
        return false;
    }
    noteAutoSaved(*target, map);
    return true;
}

void DocumentFlows::noteAutoSaved(const AutoSaveTarget &target, const MindMap &map)
{
    // A new file in the default folder was never chosen by the user; the save location keeps
    // whether it was.
    const bool explicitSave = target.isSaveLocation && m_editor->hasExplicitSavePath();
    noteSaved(); // first: observers of the dirty flag may edit, and find the failure gone
    if (m_document->mindMap() == map)
        m_editor->recordSave(target.location, explicitSave);
    else
        m_editor->recordEarlierSave(target.location, explicitSave);
    if (target.isSaveLocation)
        LastDocument::systemLog(QStringLiteral("Corvanta: auto-saved to %1").arg(localPath(target.location)));
}

void DocumentFlows::logAutoSaveFailure(const AutoSaveTarget &target, const QString &error) const
{
    if (target.isSaveLocation)
        LastDocument::systemLog(
            QStringLiteral("Corvanta: auto-save FAILED for %1: %2").arg(localPath(target.location), error));
}

void DocumentFlows::autoSaveOnResignActive()
{
    if (m_editor->isDirty())
        autoSave();
}

void DocumentFlows::scheduleAutoSave(bool dirty)
{
    const bool turnedDirty = dirty && !m_wasDirty;
    m_wasDirty = dirty;
    if (!dirty)
        return;
    // Five seconds after the change that made the document dirty, not after the latest one;
    // after a failure, the next change tries again.
    if (turnedDirty || (m_autoSaveFailed && m_autoSaveTimer == 0))
        armAutoSave();
}

void DocumentFlows::armAutoSave()
{
    if (m_autoSaveTimer)
        m_scheduler->cancel(m_autoSaveTimer);
    m_autoSaveTimer = m_scheduler->callAfter(autoSaveDelayMs, [this] {
        m_autoSaveTimer = 0;
        autoSave();
    });
}

void DocumentFlows::noteSaved()
{
    m_autoSaveFailed = false;
    m_autoSaveError.clear();
    m_autoSaveFailureShown = false;
}

void DocumentFlows::noteAutoSaveFailed(const QString &error, bool alert)
{
    m_autoSaveFailed = true;
    m_autoSaveError = error;
    // Once until a save succeeds again: the next changes retry without repeating the alert.
    if (!alert || m_autoSaveFailureShown)
        return;
    m_autoSaveFailureShown = true;
    m_window->reportError(QStringLiteral("Auto-save failed: ") + error);
}

// ---- new documents, import and export

void DocumentFlows::startNewDocument(MindMap map)
{
    finishSaving();
    DocumentViewState::clear(*m_editor);
    m_editor->setMindMap(std::move(map));
    m_editor->clearHistory();
    m_editor->setDirty(false);
    m_editor->clearSaveLocation();
    SettingsStore &settings = m_editor->settings();
    settings.remove(lastSavedFilePathKey);
    settings.remove(lastSavedFileBookmarkKey);
    if (m_autoSaveTimer) {
        m_scheduler->cancel(m_autoSaveTimer);
        m_autoSaveTimer = 0;
    }
    noteSaved();
    emit documentReplaced();
}

void DocumentFlows::showImportPanel()
{
    FilePanels::OpenRequest request;
    request.title = QStringLiteral("Import");
    request.nameFilters = { QStringLiteral("Maps and Outlines (*.json *.opml *.md *.mm)") };
    panels().chooseFileToOpen(request, [this](const QString &path) {
        if (!path.isEmpty())
            importFile(path);
    });
}

void DocumentFlows::importFile(const QString &path)
{
    const QString fileName = QFileInfo(path).fileName();
    if (!ImportDispatcher::canImport(fileName))
        return;
    QString readError;
    const std::optional<QByteArray> bytes = BoundedFile::read(path, MindMapDocument::maxDocumentBytes, &readError);
    if (!bytes) {
        m_window->reportError(QStringLiteral("Import failed: ") + readError);
        return;
    }
    const ImportResult result = ImportDispatcher::importData(*bytes, fileName);
    if (const ImportError *error = std::get_if<ImportError>(&result)) {
        m_window->reportError(QStringLiteral("Import failed: ") + error->message);
        return;
    }
    const MindMap &map = std::get<MindMap>(result);
    openUnsavedDocument(map, [this, fileName, count = map.nodes.size(), starting = windowStarting()] {
        LastDocument::systemLog(QStringLiteral("Corvanta: imported %1 nodes from %2").arg(count).arg(fileName));
        postZoomToFitAfter(openFitDelayMs, starting);
    });
}

void DocumentFlows::openUnsavedDocument(MindMap map, Then opened)
{
    // A new, unsaved document: it never takes over the save location of the file that was open.
    saveBeforeReplacing([this, map = std::move(map), opened = std::move(opened)] {
        startNewDocument(map);
        m_editor->setDirty(true);
        if (opened)
            opened();
    });
}

void DocumentFlows::showExportPanel(const QString &format)
{
    panels(); // the export shares the window's panels
    m_export->showExportPanel(format);
}

// ---- replacing and quitting with unsaved work

DocumentFlows::UnsavedChoice DocumentFlows::askAboutUnsavedChanges() const
{
    if (m_unsavedPrompt)
        return m_unsavedPrompt();
    return FileQuestions::askAboutUnsavedChanges(m_windowWidget, m_document->mindMap().title, m_autoSaveError);
}

void DocumentFlows::saveBeforeReplacing(Then proceed)
{
    QString error;
    if (!writeIfDirty(&error))
        noteAutoSaveFailed(error, false); // the question below says it
    if (!m_editor->isDirty()) {
        proceed();
        return;
    }
    switch (askAboutUnsavedChanges()) {
    case UnsavedChoice::saveAs:
        showSaveAsPanel(std::move(proceed));
        return;
    case UnsavedChoice::discard:
        proceed();
        return;
    case UnsavedChoice::cancel:
        return;
    }
}

bool DocumentFlows::mayQuit(Then quitAgain)
{
    finishSaving();
    if (!m_editor->isDirty())
        return true;
    switch (askAboutUnsavedChanges()) {
    case UnsavedChoice::saveAs:
        showSaveAsPanel(std::move(quitAgain));
        return false;
    case UnsavedChoice::discard:
        return true;
    case UnsavedChoice::cancel:
        return false;
    }
    return false;
}

bool DocumentFlows::askToReplace(const QString &path) const
{
    return m_replacePrompt ? m_replacePrompt(path) : FileQuestions::askToReplace(m_windowWidget, path);
}
