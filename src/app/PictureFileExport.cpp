#include "app/PictureFileExport.h"

#include "interchange/PdfExport.h"
#include "interchange/RasterExport.h"
#include "model/AtomicFile.h"

namespace PictureFileExport {

namespace {

// The margin kept around the topics.
constexpr double exportPadding = 80;

} // namespace

Task prepare(ExportFormat format, MindMap map, const QString &path)
{
    // The renderer draws theme icons through the desktop's icon theme, which only the
    // application's thread may do, and renders the picture in one piece: it runs there.
    Task task;
    task.runsOnWorker = false;
    task.run = [format, map = std::move(map), path](const Progress &progress, const std::atomic_bool &cancel) {
        using Status = Outcome::Status;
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

} // namespace PictureFileExport
