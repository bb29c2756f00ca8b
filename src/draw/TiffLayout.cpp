#include "draw/TiffLayout.h"

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>

#include <tiffio.h>

namespace {

// The most libtiff may allocate at once while it reads the directory (its strip offsets and
// counts): far more than any real TIFF's, far less than a lying one's.
constexpr tmsize_t kMostDirectoryAllocation = tmsize_t(64) << 20;
// The same when only the directory's tags are read, for the picture's size: larger values (JPEG
// tables, a colour profile, the strips' offsets) are left unread, each costing its bytes.
constexpr tmsize_t kMostTagAllocation = tmsize_t(1) << 20;

// The bytes as libtiff reads a file: in memory, never mapped, never written.
struct Source
{
    QByteArrayView bytes;
    toff_t at = 0;
};

tmsize_t readBytes(thandle_t handle, void *data, tmsize_t count)
{
    auto *source = static_cast<Source *>(handle);
    const auto size = toff_t(source->bytes.size());
    if (count <= 0 || source->at >= size)
        return 0;
    const auto n = tmsize_t(std::min<toff_t>(toff_t(count), size - source->at));
    std::memcpy(data, source->bytes.data() + source->at, size_t(n));
    source->at += toff_t(n);
    return n;
}

tmsize_t writeNothing(thandle_t, void *, tmsize_t)
{
    return -1;
}

toff_t seekTo(thandle_t handle, toff_t offset, int whence)
{
    auto *source = static_cast<Source *>(handle);
    const auto size = toff_t(source->bytes.size());
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = source->at;
    else if (whence == SEEK_END)
        base = size;
    if (offset > std::numeric_limits<toff_t>::max() - base)
        return toff_t(-1);
    source->at = base + offset;
    return source->at;
}

int closeSource(thandle_t handle)
{
    delete static_cast<Source *>(handle);
    return 0;
}

toff_t sizeOf(thandle_t handle)
{
    return toff_t(static_cast<Source *>(handle)->bytes.size());
}

int mapNothing(thandle_t, void **, toff_t *)
{
    return 0;
}

void unmapNothing(thandle_t, void *, toff_t)
{
}

// libtiff's complaints about a damaged file are not printed: the picture shows as missing.
int quietly(TIFF *, void *, const char *, const char *, va_list)
{
    return 1;
}

qint64 times(qint64 a, qint64 b)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max() / 4;
    if (a <= 0 || b <= 0)
        return 0;
    return a > most / b ? most : a * b;
}

// libtiff's 64-bit figures, held below what products of them may reach without overflowing.
qint64 held(uint64_t figure)
{
    constexpr auto most = uint64_t(std::numeric_limits<qint64>::max() / 4);
    return qint64(std::min(figure, most));
}

// Every strip's or tile's stored bytes as libtiff reads them: whole, up to the file's end. The
// first one asked for loads all their offsets and byte counts, as the decode's own opening of
// the file loads them; false when they cannot be loaded, which makes that opening fail too.
bool readStoredBytes(TIFF *tiff, qint64 fileBytes, TiffLayout &layout)
{
    const auto end = uint64_t(fileBytes);
    for (qint64 i = 0; i < layout.chunks; ++i) {
        int failed = 0;
        const uint64_t offset = TIFFGetStrileOffsetWithErr(tiff, uint32_t(i), &failed);
        const uint64_t count = failed ? 0 : TIFFGetStrileByteCountWithErr(tiff, uint32_t(i), &failed);
        if (failed)
            return false;
        const qint64 read = offset >= end ? 0 : held(std::min(count, end - offset));
        layout.storedBytes += read;
        layout.largestStoredChunk = std::max(layout.largestStoredChunk, read);
    }
    return true;
}

struct OptionsFreer
{
    void operator()(TIFFOpenOptions *options) const { TIFFOpenOptionsFree(options); }
};

} // namespace

void TiffLayout::Closer::operator()(TIFF *opened) const
{
    TIFFClose(opened);
}

std::unique_ptr<TIFF, TiffLayout::Closer> TiffLayout::open(QByteArrayView bytes, Reading reading)
{
    const std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietly, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), quietly, nullptr);
    TIFFOpenOptionsSetMaxSingleMemAlloc(
        options.get(), reading == Reading::directory ? kMostTagAllocation : kMostDirectoryAllocation);
    // Closing the TIFF frees its source; one that does not open leaves it here.
    auto source = std::make_unique<Source>(Source { bytes });
    // "m": read, never map, as the decode reads through a device that cannot be mapped. "D": the
    // strips' offsets and byte counts are loaded only when first asked for, once their count
    // has passed its bound.
    std::unique_ptr<TIFF, Closer> tiff(TIFFClientOpenExt("picture", "rmD", source.get(), readBytes, writeNothing,
        seekTo, closeSource, sizeOf, mapNothing, unmapNothing, options.get()));
    if (tiff)
        source.release();
    return tiff;
}

std::optional<TiffLayout> TiffLayout::of(QByteArrayView bytes, Reading reading)
{
    const std::unique_ptr<TIFF, Closer> tiff = open(bytes, reading);
    if (!tiff)
        return std::nullopt;
    uint32_t width = 0;
    uint32_t height = 0;
    uint16_t samples = 1;
    uint16_t bits = 1;
    if (!TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width)
        || !TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height))
        return std::nullopt;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    if (width == 0 || height == 0 || width > uint32_t(std::numeric_limits<int>::max())
        || height > uint32_t(std::numeric_limits<int>::max()))
        return std::nullopt;
    TiffLayout layout;
    layout.size = QSize(int(width), int(height));
    layout.samplesPerPixel = samples;
    layout.bitsPerSample = bits;
    layout.tiled = TIFFIsTiled(tiff.get());
    layout.chunkBytes = held(layout.tiled ? TIFFTileSize64(tiff.get()) : TIFFStripSize64(tiff.get()));
    layout.chunks = held(layout.tiled ? TIFFNumberOfTiles(tiff.get()) : TIFFNumberOfStrips(tiff.get()));
    if (layout.chunkBytes <= 0 || layout.chunks <= 0)
        return std::nullopt;
    const std::optional<TiffJpegStrips> jpegStrips = TiffJpegStrips::of(tiff.get(), bytes);
    if (jpegStrips)
        layout.jpeg = TiffJpegStrips::Weight { .decodable = jpegStrips->decodable() };
    if (reading == Reading::directory || !chunksAffordable(layout.chunks))
        return layout;
    if (!readStoredBytes(tiff.get(), bytes.size(), layout))
        return std::nullopt;
    if (!readAffordable(layout.storedBytes))
        return layout;
    if (jpegStrips)
        layout.jpeg = jpegStrips->weigh();
    return layout;
}

void TiffLayout::quietDecoding()
{
    static std::once_flag once;
    std::call_once(once, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
}

qint64 TiffLayout::decodedBytes() const
{
    return times(std::max(chunkBytes, kLeastChunkBytes), chunks);
}
