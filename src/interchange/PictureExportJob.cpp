#include "interchange/PictureExportJob.h"

#include "interchange/AddressSpaceBudget.h"
#include "interchange/ExportPictureSize.h"
#include "interchange/PdfStripWriter.h"
#include "interchange/PngStripWriter.h"
#include "interchange/QtPoolThreads.h"
#include "interchange/RasterExport.h"
#include "interchange/StripPipeline.h"
#include "interchange/StripPlan.h"
#include "interchange/StripRenderer.h"
#include "interchange/TopicExtent.h"
#include "interchange/WorkerThreads.h"

#include "draw/NodeView.h"
#include "draw/SymbolPainter.h"
#include "draw/ThemeIconCache.h"

#include "model/AtomicFileWriter.h"

#include <QImage>
#include <QMutex>
#include <QThread>

#include <cmath>
#include <new>

namespace {

using Control = PictureExportJob::Control;
using Result = PictureExportJob::Result;
using Status = PictureExportJob::Status;

constexpr int kDotsPerMeter = 5669; // 144 dpi: two pixels per point

Result failed(const QString &error)
{
    return { Status::failed, error };
}

Result outOfMemory()
{
    return failed(QStringLiteral("Not enough memory to render the picture."));
}

bool isCancelled(const Control &control)
{
    return control.cancel && control.cancel->load();
}

// The pixel sizes the export's symbols are drawn at: marks, badges and topic icons, at two
// pixels a point.
QList<int> symbolPixelSizes()
{
    const double iconSize = NodeDisplayState().metrics(Node()).iconSize;
    QList<int> sizes;
    for (double side : { NodeView::kSmallMarkSize, NodeView::kBadgeSymbolSize, iconSize })
        sizes.append(int(std::ceil(side * 2)));
    return sizes;
}

// Rows of one strip, premultiplied as rendered or, for the PNG, converted to plain ARGB32.
struct Strip
{
    QByteArray bits;
    bool ok = false;
};

// Strip buffers handed back after encoding and reused, so the system is not asked for fresh
// pages (and faults them in) for every strip.
class StripBuffers
{
public:
    explicit StripBuffers(qsizetype size)
        : m_size(size)
    {
    }
    // A buffer, or an empty one when memory runs out (a picture rows of gigabytes wide).
    QByteArray take()
    {
        QMutexLocker lock(&m_mutex);
        if (!m_free.isEmpty())
            return m_free.takeLast();
        try {
            return QByteArray(m_size, Qt::Uninitialized);
        } catch (const std::bad_alloc &) {
            return {};
        }
    }
    void giveBack(QByteArray &&bits)
    {
        QMutexLocker lock(&m_mutex);
        if (bits.size() == m_size)
            m_free.append(std::move(bits));
    }

private:
    const qsizetype m_size;
    QMutex m_mutex;
    QList<QByteArray> m_free;
};

// Converts premultiplied pixels to plain ARGB32 in place, with Qt's own conversion (the one
// QImage's PNG writer applies), a few rows of a tile at a time: small enough that Qt converts them
// on this thread (larger images it shares out to its thread pool, whose threads may fail to start
// and leave it waiting for ever) and that a null image, memory run out, just fails the strip.
bool unpremultiply(uchar *bits, qsizetype bytesPerLine, int width, int rows)
{
    constexpr qint64 kPixelsAtOnce = 65536;
    for (int x = 0; x < width; x += StripRenderer::kTileWidth) {
        const int w = std::min(StripRenderer::kTileWidth, width - x);
        const int rowsAtOnce = int(std::max<qint64>(1, kPixelsAtOnce / w));
        for (int y = 0; y < rows; y += rowsAtOnce) {
            const int n = std::min(rowsAtOnce, rows - y);
            uchar *first = bits + qsizetype(y) * bytesPerLine + qsizetype(x) * 4;
            const QImage part = QImage(first, w, n, bytesPerLine, QImage::Format_ARGB32_Premultiplied)
                                    .convertToFormat(QImage::Format_ARGB32);
            if (part.isNull())
                return false;
            for (int row = 0; row < n; ++row)
                memcpy(first + qsizetype(row) * bytesPerLine, part.constScanLine(row), size_t(w) * 4);
        }
    }
    return true;
}

// The room a strip's painting takes beside its own rows, when the address space is limited:
// paths, dashes, glyphs, shadows and the encoder's buffers.
constexpr qint64 kPaintingRoom = qint64(32) << 20;

Result finishRun(bool completed, const Control &control, const QString &writerError)
{
    if (isCancelled(control))
        return { Status::cancelled, {} };
    if (!completed)
        return writerError.isEmpty() ? outOfMemory() : failed(writerError);
    return { Status::done, {} };
}

Result writePng(const StripRenderer &renderer, const StripPlan &plan, WorkerThreads &workers, QIODevice *out,
    const Control &control)
{
    PngStripWriter writer(out);
    if (!writer.begin(plan.width, plan.height, kDotsPerMeter))
        return failed(writer.errorString());
    const qsizetype stride = plan.rowBytes();
    StripBuffers buffers(stride * plan.stripRows);
    const std::function<Strip(int)> render = [&](int strip) {
        Strip s;
        const int rows = plan.rowCount(strip);
        // Short of room, the strip fails here rather than inside Qt.
        const AddressSpaceBudget::Claim room(stride * rows + kPaintingRoom);
        if (!room.granted())
            return s;
        s.bits = buffers.take();
        if (s.bits.isEmpty())
            return s;
        uchar *bits = reinterpret_cast<uchar *>(s.bits.data());
        s.ok = renderer.render(bits, stride, plan.firstRow(strip), rows)
            && unpremultiply(bits, stride, plan.width, rows);
        return s;
    };
    const std::function<bool(int, Strip &&)> encode = [&](int strip, Strip &&s) {
        if (!s.ok
            || !writer.writeRows(reinterpret_cast<const uchar *>(s.bits.constData()), stride, plan.rowCount(strip)))
            return false;
        buffers.giveBack(std::move(s.bits));
        if (control.progress)
            control.progress(strip + 1, plan.stripCount());
        return true;
    };
    bool completed = runInOrder(workers, plan.stripCount(), plan.window, render, encode, control.cancel);
    completed = completed && writer.finish();
    return finishRun(completed, control, writer.errorString());
}

Result writePdf(const StripRenderer &renderer, const StripPlan &plan, const Rect &bounds, const QString &title,
    WorkerThreads &workers, QIODevice *out, const Control &control)
{
    PdfStripWriter writer(out);
    if (!writer.begin(bounds.size.width, bounds.size.height, plan.width, plan.height, title))
        return failed(writer.errorString());
    const qsizetype stride = plan.rowBytes();
    // Each strip but the last also holds the next one's first row, which the next strip covers
    // again: readers that smooth image edges then show no seam between strips.
    const auto drawnRows
        = [&](int strip) { return std::min(plan.rowCount(strip) + 1, plan.height - plan.firstRow(strip)); };
    StripBuffers buffers(stride * (plan.stripRows + 1));
    const std::function<Strip(int)> render = [&](int strip) {
        Strip s;
        const int rows = drawnRows(strip);
        const AddressSpaceBudget::Claim room(stride * rows * 2 + kPaintingRoom);
        if (!room.granted())
            return s;
        QByteArray bits = buffers.take();
        if (!bits.isEmpty()
            && renderer.render(reinterpret_cast<uchar *>(bits.data()), stride, plan.firstRow(strip), rows)) {
            s.bits = PdfStripWriter::compressRows(
                reinterpret_cast<const uchar *>(bits.constData()), stride, plan.width, rows);
            s.ok = !s.bits.isEmpty();
        }
        buffers.giveBack(std::move(bits));
        return s;
    };
    const std::function<bool(int, Strip &&)> place = [&](int strip, Strip &&s) {
        if (!s.ok || !writer.addStrip(plan.firstRow(strip), drawnRows(strip), s.bits))
            return false;
        if (control.progress)
            control.progress(strip + 1, plan.stripCount());
        return true;
    };
    bool completed = runInOrder(workers, plan.stripCount(), plan.window, render, place, control.cancel);
    completed = completed && writer.finish();
    return finishRun(completed, control, writer.errorString());
}

} // namespace

PictureExportJob::PictureExportJob(ExportFormat format, MindMap map, std::optional<Rect> bounds, const MapLook &look)
    : m_format(format)
    , m_map(std::move(map))
    , m_bounds(bounds)
    , m_look(look)
    , m_icons(SymbolPainter::prepareThemeIcons(symbolPixelSizes()))
    , m_poolThreadsStarted(QtPoolThreads::startAll())
{
}

PictureExportJob::~PictureExportJob() = default;

PictureExportJob::Result PictureExportJob::write(QIODevice *out, const Control &control) const
{
    // Allocations beyond the strips' (the index, the plan, the encoders' state) fail as theirs do.
    try {
        return writeOrThrow(out, control);
    } catch (const std::bad_alloc &) {
        return outOfMemory();
    }
}

PictureExportJob::Result PictureExportJob::writeOrThrow(QIODevice *out, const Control &control) const
{
    if (m_format != ExportFormat::png && m_format != ExportFormat::pdf)
        return failed(QStringLiteral("Only PNG and PDF are pictures."));
    if (!m_poolThreadsStarted)
        return outOfMemory(); // painting would wait on a pool thread that can't start
    const int threads = control.threads > 0 ? control.threads : QThread::idealThreadCount();
    WorkerThreads workers(std::max(1, threads));

    const std::optional<QList<TopicExtent>> measured = TopicExtent::of(m_map, workers);
    if (isCancelled(control))
        return { Status::cancelled, {} };
    if (!measured)
        return outOfMemory();
    const QList<TopicExtent> &extents = *measured;
    Rect bounds;
    if (m_bounds) {
        bounds = *m_bounds;
    } else {
        QList<QRectF> frames;
        frames.reserve(extents.size());
        for (const TopicExtent &extent : extents)
            frames.append(extent.visual);
        bounds = RasterExport::exportBounds(m_map, kMargin, frames);
    }
    QString error;
    const std::optional<QSize> pixels = exportPictureSize(m_format, bounds, &error);
    if (!pixels)
        return failed(error);

    const StripRenderer renderer(m_map, bounds, *pixels, extents, m_icons, m_look);
    const StripPlan plan
        = StripPlan::make(pixels->width(), pixels->height(), std::max(1, workers.count()), control.stripRows);
    if (control.progress)
        control.progress(0, plan.stripCount());
    if (m_format == ExportFormat::png)
        return writePng(renderer, plan, workers, out, control);
    return writePdf(renderer, plan, bounds, m_map.title, workers, out, control);
}

PictureExportJob::Result PictureExportJob::writeFile(const QString &path, const Control &control) const
{
    try {
        return writeFileOrThrow(path, control);
    } catch (const std::bad_alloc &) {
        return outOfMemory(); // the writer, unwound, has left no file
    }
}

PictureExportJob::Result PictureExportJob::writeFileOrThrow(const QString &path, const Control &control) const
{
    AtomicFileWriter file(path);
    if (!file.open())
        return failed(file.errorMessage());
    Result result = write(&file, control);
    if (!result.ok()) {
        file.cancel();
        return result;
    }
    if (!file.commit())
        return failed(file.errorMessage());
    return result;
}
