/*
 * Runs one export at a time. showExportPanel asks FilePanels for a path, and beginExport shows the
 * card and queues perform. perform either writes text or JSON bytes through AtomicFile, or hands
 * PNG and PDF to a PictureFileExport task, on a thread of its own when the task asks for one.
 * Every path ends in finish, which reports a failure, hides the card and emits finished. m_cancel
 * is a flag shared with the worker, and m_running blocks a second export until finish.
 */
#include "app/ExportFlow.h"

#include "app/DocumentNames.h"
#include "app/DocumentState.h"
#include "app/FilePanels.h"
#include "app/WindowState.h"
#include "draw/MapLook.h"
#include "interchange/JsonExport.h"
#include "interchange/MarkdownExport.h"
#include "interchange/OpmlExport.h"
#include "interchange/SvgExport.h"
#include "model/AtomicFile.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <system_error>

namespace {

// resolveFormat scans this list in order, so the first match wins.
constexpr std::array<ExportFormat, 6> allFormats { ExportFormat::json, ExportFormat::png, ExportFormat::pdf,
    ExportFormat::svg, ExportFormat::opml, ExportFormat::markdown };

using Outcome = PictureFileExport::Outcome;

// The UTF-8 text of an outline writer, which refuses a map too large to be real.
std::optional<QByteArray> textBytes(const std::optional<QString> &text)
{
    return text ? std::optional<QByteArray>(text->toUtf8()) : std::nullopt;
}

// The bytes of a text or JSON export, or nothing with *error.
std::optional<QByteArray> documentBytes(ExportFormat format, const MindMap &map, QString *error)
{
    switch (format) {
    case ExportFormat::json:
        return exportJSON(map, error);
    case ExportFormat::svg:
        // The SVG writer gives no error, so this case always has bytes.
        return exportSVG(map).toUtf8();
    case ExportFormat::opml:
        return textBytes(exportOPML(map, error));
    case ExportFormat::markdown:
        return textBytes(exportMarkdown(map, error));
    case ExportFormat::png:
    case ExportFormat::pdf:
        break;
    }
    // PNG and PDF never reach here, because perform sends them to runPicture.
    return std::nullopt;
}

} // namespace

ExportFlow::ExportFlow(DocumentState *document, WindowState *window, const SettingsStore &settings, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_window(window)
    , m_settings(settings)
{
    connect(window, &WindowState::exportCancelRequested, this, &ExportFlow::cancel);
}

ExportFlow::~ExportFlow()
{
    // Joins a worker that is still running, because destroying a joinable std::thread ends the
    // program.
    finishNow();
}

std::optional<ExportFormat> ExportFlow::resolveFormat(const QString &text)
{
    for (ExportFormat format : allFormats)
        if (displayName(format) == text)
            return format;
    for (ExportFormat format : allFormats)
        if (fileExtension(format) == text)
            return format;
    return std::nullopt;
}

QString ExportFlow::progressText(ExportFormat format)
{
    return QStringLiteral("Exporting ") + fileExtension(format).toUpper() + QChar(0x2026);
}

void ExportFlow::showExportPanel(const QString &text)
{
    const std::optional<ExportFormat> format = resolveFormat(text);
    if (!format || m_running || !m_panels)
        return;
    const QString extension = fileExtension(*format);
    FilePanels::SaveRequest request;
    request.title = QStringLiteral("Export");
    request.nameFilters = { QStringLiteral("%1 (*.%2)").arg(displayName(*format), extension) };
    request.suggestedName = DocumentNames::suggestedName(m_document->mindMap().title, extension);
    request.defaultSuffix = extension;
    request.confirmOverwrite = true;
    // The map as it is now: edits made while the panel is open don't reach the file.
    MindMap copy = m_document->mindMap();
    m_panels->chooseSaveLocation(request, [this, format = *format, copy = std::move(copy)](const QString &path) {
        // An empty path starts nothing.
        if (!path.isEmpty())
            beginExport(format, copy, path);
    });
}

void ExportFlow::beginExport(ExportFormat format, MindMap map, const QString &path)
{
    if (m_running)
        return;
    m_running = true;
    // A new flag for each export, so a cancel of an earlier export doesn't carry over; the worker
    // and the task hold their own reference to it.
    m_cancel = std::make_shared<std::atomic_bool>(false);
    const bool picture = format == ExportFormat::png || format == ExportFormat::pdf;
    m_window->setExportProgressMessage(progressText(format));
    // -1 makes the bar busy until a picture reports progress.
    m_window->setExportProgress(-1);
    // Only PNG and PDF can be cancelled.
    m_window->setExportCancellable(picture);
    m_window->setExporting(true);
    // Queued, so the card is drawn before the work starts.
    QTimer::singleShot(0, this, [this, format, map = std::move(map), path] { perform(format, map, path); });
}

void ExportFlow::perform(ExportFormat format, const MindMap &map, const QString &path)
{
    if (format == ExportFormat::png || format == ExportFormat::pdf) {
        runPicture(PictureFileExport::prepare(format, map, path, MapLook::fromSettings(m_settings)));
        return;
    }
    QString error;
    const std::optional<QByteArray> bytes = documentBytes(format, map, &error);
    // The file is written only when bytes were made. error then holds the message of whichever
    // step failed.
    if (!bytes || !AtomicFile::write(path, *bytes, &error))
        finish({ Outcome::Status::failed, error });
    else
        finish({ Outcome::Status::done, {} });
}

void ExportFlow::runPicture(PictureFileExport::Task task)
{
    std::shared_ptr<std::atomic_bool> cancel = m_cancel;
    // A cancel pressed between beginExport and this queued call ends here, without rendering.
    if (*cancel) {
        finish({ Outcome::Status::cancelled, {} });
        return;
    }
    // Captures by reference; it is only called before runPicture returns.
    const auto runHere = [this, &task, &cancel] {
        finish(task.run([this](int done, int total) { m_window->setExportProgress(double(done) / total); }, *cancel));
    };
    if (!task.runsOnWorker) {
        runHere();
        return;
    }
    // Progress comes from the worker; it reaches the card on this thread.
    QPointer<WindowState> window = m_window;
    const PictureFileExport::Progress progress = [window](int done, int total) {
        QMetaObject::invokeMethod(window, [window, done, total] {
            if (window)
                window->setExportProgress(double(done) / total);
        });
    };
    // A thread of its own rather than the shared pool: a pool that can't start a thread keeps the
    // work queued for ever, and the card would wait on it. Short of a thread, it renders here.
    QPointer<ExportFlow> self = this;
    try {
        m_worker = std::thread([self, task, progress, cancel] {
            const Outcome outcome = task.run(progress, *cancel);
            // The outcome is posted to the main thread, where self is null if the flow has been
            // destroyed by then.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [self, outcome] {
                if (self)
                    self->workerEnded(outcome);
            });
        });
    } catch (const std::system_error &) {
        // std::thread throws std::system_error when no thread can start.
        runHere();
    }
}

void ExportFlow::workerEnded(const Outcome &outcome)
{
    if (!m_worker.joinable())
        return; // finishNow already took it
    // The thread has posted its outcome and is ending, so this join returns promptly.
    m_worker.join();
    finish(outcome);
}

void ExportFlow::finish(const Outcome &outcome)
{
    if (outcome.status == Outcome::Status::failed)
        m_window->reportError(QStringLiteral("Export failed: ") + outcome.error);
    // A new export may start from here on.
    m_running = false;
    m_window->setExportCancellable(false);
    m_window->setExporting(false);
    emit finished();
}

void ExportFlow::cancel()
{
    if (m_cancel)
        *m_cancel = true;
}

void ExportFlow::finishNow()
{
    cancel();
    // Waits for the worker to see the flag and return.
    if (m_worker.joinable())
        m_worker.join();
}
