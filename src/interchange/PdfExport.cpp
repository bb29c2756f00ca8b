/*
 * Renders the map into an in-memory buffer through a PDF picture export job, then returns the
 * bytes, or the job's error when it fails.
 */
#include "interchange/PdfExport.h"

#include "interchange/PictureExportJob.h"

#include <QBuffer>

namespace PdfExport {

std::optional<QByteArray> exportPDF(const MindMap &map, const Rect &bounds, QString *error)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const PictureExportJob::Result result = PictureExportJob(ExportFormat::pdf, map, bounds).write(&buffer);
    if (!result.ok()) {
        if (error)
            *error = result.error;
        // Any bytes already written to the buffer are dropped.
        return std::nullopt;
    }
    return bytes;
}

} // namespace PdfExport
