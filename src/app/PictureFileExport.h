#pragma once

#include "draw/MapLook.h"
#include "interchange/ExportFormat.h"
#include "model/MindMap.h"

#include <QString>

#include <atomic>
#include <functional>

// The PNG and PDF exports behind the "Exporting…" card: the one place that calls the picture
// renderer, so a change of renderer changes only this file.
namespace PictureFileExport {

struct Outcome
{
    enum class Status { done, failed, cancelled };
    Status status = Status::failed;
    QString error; // for the user, when it failed
};

// strips done, strips in all
using Progress = std::function<void(int done, int total)>;

// One export, prepared on the application's thread; run() then writes the file at path
// atomically (on failure or cancellation an existing file stays whole and no file is left).
struct Task
{
    // Whether run() may be called on a worker thread; otherwise it runs on the application's.
    bool runsOnWorker = false;
    std::function<Outcome(const Progress &progress, const std::atomic_bool &cancel)> run;
};

// format is png or pdf; look gives the topics' corner radius and the edges' widths.
Task prepare(ExportFormat format, MindMap map, const QString &path, const MapLook &look);

} // namespace PictureFileExport
