#pragma once

#include "interchange/ExportFormat.h"
#include "model/MindMap.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "app/PictureFileExport.h"

class DocumentState;
class FilePanels;
class SettingsStore;
class WindowState;

// Export through the Save panel: resolves the format, copies the map when the panel opens,
// writes the chosen file atomically behind the "Exporting <EXT>…" card, and reports a failure
// as "Export failed: …". PNG and PDF show their progress on the card and can be cancelled, and
// draw topics and edges with the corner radius and edge widths of the settings.
class ExportFlow : public QObject
{
    Q_OBJECT

public:
    // settings (not owned) give the pictures' look when an export starts.
    ExportFlow(DocumentState *document, WindowState *window, const SettingsStore &settings, QObject *parent = nullptr);
    ~ExportFlow() override;

    // The panels to ask (not owned).
    void setFilePanels(FilePanels *panels) { m_panels = panels; }

    // The format whose name equals text, else the first whose extension does; both exact.
    static std::optional<ExportFormat> resolveFormat(const QString &text);
    // "Exporting " + the extension in capitals + "…".
    static QString progressText(ExportFormat format);

    // "exportDocument": the Save panel for the format named by text; nothing for an unknown one
    // or while an export runs.
    void showExportPanel(const QString &text);
    // Writes map as format to path behind the card.
    void beginExport(ExportFormat format, MindMap map, const QString &path);
    bool isRunning() const { return m_running; }
    // Asks a running export to stop; its file is then not written.
    void cancel();
    // Stops a running export and waits for it (the application is ending).
    void finishNow();

signals:
    // An export ended, however it ended.
    void finished();

private:
    void perform(ExportFormat format, const MindMap &map, const QString &path);
    void runPicture(PictureFileExport::Task task);
    // The picture's thread has ended with outcome.
    void workerEnded(const PictureFileExport::Outcome &outcome);
    void finish(const PictureFileExport::Outcome &outcome);

    DocumentState *m_document;
    WindowState *m_window;
    const SettingsStore &m_settings;
    FilePanels *m_panels = nullptr;
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancel;
    // The picture's own thread while it renders; joined when its outcome comes back.
    std::thread m_worker;
};
