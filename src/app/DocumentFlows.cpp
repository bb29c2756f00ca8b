#include "app/DocumentFlows.h"

#include "app/DocumentState.h"
#include "app/WindowState.h"
#include "editor/CommandCenter.h"
#include "editor/CommandNames.h"
#include "editor/MindMapViewModel.h"
#include "model/MindMapDocument.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

namespace {

QString localPath(const QUrl &url)
{
    return url.isLocalFile() ? url.toLocalFile() : url.path();
}

} // namespace

DocumentFlows::DocumentFlows(
    DocumentState *document, MindMapViewModel *editor, WindowState *window, QWidget *windowWidget, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_editor(editor)
    , m_window(window)
    , m_windowWidget(windowWidget)
{
}

void DocumentFlows::showOpenPanel()
{
    // The Open panel arrives with the document files work.
}

void DocumentFlows::openDocumentAt(const QUrl &url)
{
    const QString path = localPath(url);
    const QFileInfo info(path);
    if (!info.exists()) {
        m_window->reportError(QStringLiteral("File not found: ") + info.fileName());
        return;
    }
    QString error;
    const std::optional<MindMap> map = MindMapDocument::readFile(path, &error);
    if (!map) {
        m_window->reportError(QStringLiteral("Failed to open document: ") + error);
        return;
    }
    if (!saveBeforeReplacing())
        return;
    // A document folder is saved through the "document.json" inside it.
    const QUrl saveLocation = info.isDir()
        ? QUrl::fromLocalFile(QDir(info.absoluteFilePath()).filePath(MindMapDocument::documentFileName()))
        : QUrl::fromLocalFile(info.absoluteFilePath());
    adoptOpenedDocument(saveLocation, *map);
    qInfo().noquote()
        << QStringLiteral("Corvanta: loaded %1 nodes from %2").arg(map->nodes.size()).arg(info.fileName());
}

void DocumentFlows::adoptOpenedDocument(const QUrl &saveLocation, const MindMap &map)
{
    m_document->setMindMap(map);
    m_editor->setMindMap(map);
    m_editor->clearHistory();
    m_editor->recordSave(saveLocation, true);
    m_editor->setCanvasOffset(QSizeF(0, 0));
    m_editor->setCanvasZoom(1.0);
    QTimer::singleShot(200, this, [] { CommandCenter::shared().post(CommandNames::zoomToFit); });
}

void DocumentFlows::saveDocument()
{
    const QUrl location = m_editor->lastSavedFilePath();
    if (m_editor->hasExplicitSavePath() && !location.isEmpty()) {
        QString error;
        if (writeDocument(localPath(location), &error)) {
            m_editor->recordSave(location, true);
            return;
        }
    }
    showSaveAsPanel();
}

void DocumentFlows::showSaveAsPanel()
{
    // The Save panel arrives with the document files work.
}

void DocumentFlows::showImportPanel()
{
    // The Import panel arrives with the document files work.
}

void DocumentFlows::showExportPanel(const QString &format)
{
    Q_UNUSED(format)
    // The Export panel arrives with the document files work.
}

void DocumentFlows::autoSave()
{
    if (!m_editor->isDirty())
        return;
    const QUrl location = m_editor->lastSavedFilePath();
    if (location.isEmpty())
        return; // a never-saved document gets its file in the Documents folder with the files work
    QString error;
    if (writeDocument(localPath(location), &error)) {
        m_editor->recordSave(location, m_editor->hasExplicitSavePath());
        qInfo().noquote() << QStringLiteral("Corvanta: auto-saved to %1").arg(localPath(location));
    } else {
        qInfo().noquote() << QStringLiteral("Corvanta: auto-save FAILED for %1: %2").arg(localPath(location), error);
    }
}

void DocumentFlows::autoSaveOnResignActive()
{
    if (m_editor->isDirty())
        autoSave();
}

void DocumentFlows::scheduleAutoSave(bool dirty)
{
    Q_UNUSED(dirty)
    // The five-second auto-save timer arrives with the document files work.
}

void DocumentFlows::loadLastDocument()
{
    // Reopening the last saved document arrives with the document files work.
}

bool DocumentFlows::saveBeforeReplacing()
{
    if (!m_editor->isDirty())
        return true;
    autoSave();
    if (!m_editor->isDirty())
        return true;
    const UnsavedChoice choice = m_unsavedPrompt ? m_unsavedPrompt() : askAboutUnsavedChanges();
    switch (choice) {
    case UnsavedChoice::saveAs:
        showSaveAsPanel();
        return !m_editor->isDirty();
    case UnsavedChoice::discard:
        return true;
    case UnsavedChoice::cancel:
        return false;
    }
    return false;
}

bool DocumentFlows::mayQuit()
{
    return true;
}

bool DocumentFlows::writeDocument(const QString &path, QString *error) const
{
    return MindMapDocument::writeFile(m_document->mindMap(), path, error);
}

DocumentFlows::UnsavedChoice DocumentFlows::askAboutUnsavedChanges() const
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Unsaved Changes"),
        QStringLiteral("The map \u201c%1\u201d has changes that could not be saved.").arg(m_document->mindMap().title),
        QMessageBox::NoButton, m_windowWidget);
    box.setInformativeText(QStringLiteral("Save it under a new name, or discard the changes?"));
    box.setTextFormat(Qt::PlainText);
    QPushButton *saveAs = box.addButton(QStringLiteral("Save As\u2026"), QMessageBox::AcceptRole);
    QPushButton *discard = box.addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(saveAs);
    box.exec();
    if (box.clickedButton() == saveAs)
        return UnsavedChoice::saveAs;
    if (box.clickedButton() == discard)
        return UnsavedChoice::discard;
    return UnsavedChoice::cancel;
}
