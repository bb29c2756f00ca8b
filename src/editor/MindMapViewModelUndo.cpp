#include "editor/MindMapViewModel.h"

#include "draw/TopicImages.h"
#include "editor/Bookmark.h"
#include "model/SettingsStore.h"

#include <QDebug>

namespace {

void pushCapped(QList<MindMap> &stack, MindMap map)
{
    stack.append(std::move(map));
    if (stack.size() > MindMapViewModel::maxHistorySize)
        stack.removeFirst();
}

} // namespace

void MindMapViewModel::saveUndoState(bool throttled)
{
    if (throttled) {
        const QDateTime t = now();
        // A clock set back counts as a new burst; otherwise no continuous edit would get an undo
        // step until the clock had caught up again.
        const qint64 sinceLast = m_lastCaptureTime ? m_lastCaptureTime->msecsTo(t) : -1;
        if (sinceLast >= 0 && sinceLast <= captureThrottleIntervalMs) {
            // The burst's snapshot is already taken, but this edit still changes the document.
            setDirty(true);
            return;
        }
        m_lastCaptureTime = t;
    }
    pushCapped(m_undoStack, m_mindMap); // shares every element with the current map
    m_redoStack.clear();
    setDirty(true);
}

void MindMapViewModel::undo()
{
    transferSnapshot(m_undoStack, m_redoStack);
}

void MindMapViewModel::redo()
{
    transferSnapshot(m_redoStack, m_undoStack);
}

void MindMapViewModel::transferSnapshot(QList<MindMap> &source, QList<MindMap> &target)
{
    if (source.isEmpty())
        return refuseEdit();
    pushCapped(target, m_mindMap);
    MindMap restored = source.takeLast();
    // Setting the map drops from the selection what the restored map lacks; everything else stays.
    setMindMap(std::move(restored));
    // The restored state differs from what was saved last, so it must be saved too.
    setDirty(true);
}

void MindMapViewModel::clearHistory()
{
    m_undoStack.clear();
    m_redoStack.clear();
    // Another document: AI results still on their way were asked for the old one, and the old
    // map's pictures leave the caches, which would otherwise keep them until a later lookup.
    ++m_documentGeneration;
    TopicImages::shared().keepOnlyTextsOf(m_mindMap);
    emit documentGenerationChanged();
}

void MindMapViewModel::setDirty(bool dirty)
{
    m_isDirty = dirty;
    emit isDirtyChanged();
}

void MindMapViewModel::clearSaveLocation()
{
    m_lastSavedFilePath = QUrl();
    // The flag says the user chose the location: a later auto-save file in the default folder
    // was never chosen, so Save must ask again.
    m_hasExplicitSavePath = false;
}

void MindMapViewModel::recordSave(const QUrl &url, bool explicitSave)
{
    setDirty(false);
    recordEarlierSave(url, explicitSave);
}

void MindMapViewModel::recordEarlierSave(const QUrl &url, bool explicitSave)
{
    if (explicitSave)
        m_hasExplicitSavePath = true;
    if (url.isEmpty())
        return;
    m_lastSavedFilePath = url;
    const QString path = url.isLocalFile() ? url.toLocalFile() : url.path();
    SettingsStore &store = settings();
    store.setValue(QStringLiteral("lastSavedFilePath"), path);

    QString error;
    if (const auto scoped = Bookmark::create(url, &error)) {
        store.setValue(QStringLiteral("lastSavedFileBookmark"), *scoped);
        qInfo().noquote() << QStringLiteral("Corvanta: saved the recent entry for %1").arg(path);
        return;
    }
    qInfo().noquote() << QStringLiteral("Corvanta: recent entry failed (%1) — saving a plain one").arg(error);
    if (const auto plain = Bookmark::create(url))
        store.setValue(QStringLiteral("lastSavedFileBookmark"), *plain);
    else
        store.remove(QStringLiteral("lastSavedFileBookmark"));
}
