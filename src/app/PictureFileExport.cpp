/*
 * Builds a picture export as a Task. prepare passes its arguments to stripExport, which makes the
 * PictureExportJob at once on the calling thread. It then wraps the job in a run function that is
 * marked for a worker thread.
 */
#include "app/PictureFileExport.h"

#include "interchange/PictureExportJob.h"

namespace PictureFileExport {

namespace {

using Status = Outcome::Status;

Task stripExport(ExportFormat format, MindMap map, const QString &path, const MapLook &look)
{
    // Made here: the job prepares the desktop's theme icons on the application's thread.
    auto job = std::make_shared<const PictureExportJob>(format, std::move(map), std::nullopt, look);
    Task task;
    task.runsOnWorker = true;
    // The closure holds the job through a shared pointer, so copies of the task share one job. The
    // cancel flag is passed to the job by address, so it must outlive the call to run.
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
            // A failure, and any status outside the three cases, falls through to the return after
            // the switch, which alone carries the job's error text.
            break;
        }
        return Outcome { Status::failed, result.error };
    };
    return task;
}

} // namespace

Task prepare(ExportFormat format, MindMap map, const QString &path, const MapLook &look)
{
    return stripExport(format, std::move(map), path, look);
}

} // namespace PictureFileExport
