#include "app/PictureFileExport.h"

#include "interchange/PdfExport.h"
#include "interchange/RasterExport.h"
#include "model/AtomicFile.h"

// The strip-rendering export draws on worker threads with progress and cancellation; builds
// without it render the picture in one piece on the application's thread.
#if __has_include("interchange/PictureExportJob.h")
#include "interchange/PictureExportJob.h"
#define CORVANTA_STRIP_EXPORT 1
#else
#define CORVANTA_STRIP_EXPORT 0
#endif

namespace PictureFileExport {

namespace {

using Status = Outcome::Status;

#if CORVANTA_STRIP_EXPORT

Task stripExport(ExportFormat format, MindMap map, const QString &path)
{
    // Made here: the job prepares the desktop's theme icons on the application's thread.
    auto job = std::make_shared<const PictureExportJob>(format, std::move(map));
    Task task;
    task.runsOnWorker = true;
    task.run = [job, path](const Progress &progress, const std::atomic_bool &cancel) {
        PictureExportControl control;
        control.progress = progress;
        control.cancel = &cancel;
        const PictureExportResult result = job->writeFile(path, control);
        switch (result.status) {
        case PictureExportStatus::done:
            return Outcome { Status::done, {} };
        case PictureExportStatus::cancelled:
            return Outcome { Status::cancelled, {} };
        case PictureExportStatus::failed:
            break;
        }
        return Outcome { Status::failed, result.error };
    };
    return task;
}

#else

// The margin kept around the topics.
constexpr double exportPadding = 80;

Task onePieceExport(ExportFormat format, MindMap map, const QString &path)
{
    // The renderer draws theme icons through the desktop's icon theme, which only the
    // application's thread may do: it runs there.
    Task task;
    task.runsOnWorker = false;
    task.run = [format, map = std::move(map), path](const Progress &progress, const std::atomic_bool &cancel) {
        if (cancel)
            return Outcome { Status::cancelled, {} };
        const Rect bounds = RasterExport::exportBounds(map, exportPadding);
        QString error;
        const std::optional<QByteArray> bytes = format == ExportFormat::pdf
            ? PdfExport::exportPDF(map, bounds, &error)
            : RasterExport::exportPNG(map, bounds, &error);
        if (!bytes)
            return Outcome { Status::failed, error };
        if (progress)
            progress(1, 1);
        if (cancel)
            return Outcome { Status::cancelled, {} };
        if (!AtomicFile::write(path, *bytes, &error))
            return Outcome { Status::failed, error };
        return Outcome { Status::done, {} };
    };
    return task;
}

#endif

} // namespace

Task prepare(ExportFormat format, MindMap map, const QString &path)
{
#if CORVANTA_STRIP_EXPORT
    return stripExport(format, std::move(map), path);
#else
    return onePieceExport(format, std::move(map), path);
#endif
}

} // namespace PictureFileExport
