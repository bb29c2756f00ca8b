#pragma once

#include "interchange/ExportFormat.h"

#include "draw/MapLook.h"

#include "model/Geometry.h"
#include "model/MindMap.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;
class ThemeIconCache;

// What the caller sees of a running picture export and how it stops it.
struct PictureExportControl
{
    // Called on the running thread after each strip is written: strips done, strips in all.
    std::function<void(int done, int total)> progress;
    // Set from any thread to stop; the export then ends as cancelled.
    const std::atomic_bool *cancel = nullptr;
    int stripRows = 0; // rows per strip; 0 for strips of about 4 MiB
    int threads = 0; // rendering threads; 0 for one per core
};

enum class PictureExportStatus { done, failed, cancelled };

// How a picture export ended.
struct PictureExportResult
{
    PictureExportStatus status = PictureExportStatus::failed;
    QString error; // why it failed, for the user

    bool ok() const { return status == PictureExportStatus::done; }
};

// One PNG or PDF export of a map: the picture is rendered in horizontal strips on every core and
// its rows are encoded in order as they come, so memory stays bounded whatever the picture's
// size, and only the formats' own limits refuse a picture. Made on the application's thread (it
// prepares the desktop's theme icons there, and starts Qt's pool threads for good, as many as fit,
// QtPoolThreads: with no room for one, the export fails before it paints);
// it holds a copy of the map and can then run on any thread. Short of memory it still ends: when
// a rendering thread can't start, the calling thread renders alone; under an address-space limit
// only the threads that fit start, and a strip that would not fit in the room left (Qt does not
// survive a failed allocation) fails as one whose strip or image can't be had: with a clear error,
// and no file written.
//
// Memory while running: the strips in flight (about 64 MiB, StripPlan), each rendering thread's
// caches (shadows, and up to 16 MiB of topic layouts), the encoder's few rows and the map's index
// of topic and edge reaches (a few dozen bytes an item). A picture so wide that one row exceeds that keeps two one-row strips in flight, and the
// PNG encoder a few rows more: then memory grows with the width (16 bytes a pixel), never with the
// height.
class PictureExportJob
{
public:
    using Control = PictureExportControl;
    using Status = PictureExportStatus;
    using Result = PictureExportResult;

    // The margin the export area keeps around the topics' centres.
    static constexpr double kMargin = 80;
    // The largest side of a PNG, in pixels.
    static constexpr qint64 kMaxPngSide = 2147483647;

    // format is PNG or PDF; bounds is the area to draw, by default the map's export area; look
    // gives the topics' corner radius and the edges' widths.
    PictureExportJob(
        ExportFormat format, MindMap map, std::optional<Rect> bounds = std::nullopt, const MapLook &look = {});
    ~PictureExportJob();

    // Writes the file's bytes to out, which must be open for writing.
    Result write(QIODevice *out, const Control &control = Control()) const;
    // Writes the file at path atomically: on failure or cancellation an existing file stays whole
    // and no new file is left.
    Result writeFile(const QString &path, const Control &control = Control()) const;

private:
    Result writeOrThrow(QIODevice *out, const Control &control) const;
    Result writeFileOrThrow(const QString &path, const Control &control) const;

    ExportFormat m_format;
    MindMap m_map;
    std::optional<Rect> m_bounds;
    MapLook m_look;
    std::shared_ptr<ThemeIconCache> m_icons;
    bool m_poolThreadsStarted = false;
};
