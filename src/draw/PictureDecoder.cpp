#include "draw/PictureDecoder.h"

#include "draw/JpegDecoder.h"
#include "draw/PictureFormat.h"
#include "draw/PictureRefusal.h"
#include "draw/PngPixelData.h"
#include "draw/TiffJpegDecoder.h"
#include "draw/TiffJpegStrips.h"
#include "draw/TiffLayout.h"

#include <QCoreApplication>
#include <QImageReader>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
// Below this a picture is always affordable, however few its bytes (a 2048 x 2048 picture).
constexpr qint64 kAlwaysAffordable = 16 * kMiB;
// Above it, the bytes a decoder may take for each byte of pixel data: a PNG squeezed as far as
// deflate goes (about 1:1000) still passes, a header claiming pixels it never holds does not.
constexpr qint64 kBytesPerPixelDataByte = 4096;
constexpr qint64 kLimitWhenQtHasNone = 256 * kMiB;

std::atomic<bool> g_stopped = false;

qint64 mostBytes()
{
    const int limit = QImageReader::allocationLimit();
    return limit > 0 ? limit * kMiB : kLimitWhenQtHasNone;
}

// The picture's bytes as its decoder reads them: nothing more once the application is going,
// so a decode then ends at its next read (the decoders read in pieces of a few KiB). It is no
// QBuffer on purpose: Qt's readers take a QBuffer's bytes whole (TIFF maps them) and would
// never read through it again. Some readers (GIF, BMP) give the picture they have so far when
// their bytes end early: wasCut() tells the decode to refuse that.
class StoppableBuffer : public QIODevice
{
public:
    explicit StoppableBuffer(const QByteArray *bytes)
        : m_bytes(*bytes)
    {
    }

    bool open(OpenMode mode) override { return QIODevice::open(mode | QIODevice::Unbuffered); }
    qint64 size() const override { return m_bytes.size(); }
    bool atEnd() const override { return cutHere() || QIODevice::atEnd(); }
    // Whether the stop kept bytes from the decoder.
    bool wasCut() const { return m_cut; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (cutHere())
            return -1;
        const qint64 count = std::min(maxSize, m_bytes.size() - pos());
        if (count <= 0)
            return 0;
        std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
        return count;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool cutHere() const
    {
        if (!g_stopped.load(std::memory_order_relaxed) || pos() >= m_bytes.size())
            return false;
        m_cut = true;
        return true;
    }

    const QByteArray &m_bytes;
    mutable bool m_cut = false;
};

bool scansAffordable(const PictureHeader &header)
{
    return JpegDecoder::workAffordable(header.scans, header.blocks);
}

bool workAffordable(const PictureHeader &header)
{
    return scansAffordable(header) && TiffLayout::chunksAffordable(header.chunks)
        && TiffLayout::workAffordable(header.decodedBytes) && TiffLayout::readAffordable(header.storedBytes)
        && header.jpegStripBytes <= TiffJpegStrips::kMostReadBytes;
}

QString refusalOf(const PictureHeader &header)
{
    if (header.jpegStrips == PictureHeader::JpegStrips::otherKind)
        return PictureRefusal::jpegStripsOfOtherKind();
    if (header.arithmeticCoding)
        return PictureRefusal::arithmeticCoding();
    if (!scansAffordable(header))
        return PictureRefusal::tooMuchWork(header.scans, header.size);
    if (!TiffLayout::chunksAffordable(header.chunks))
        return PictureRefusal::tooManyStrips(header.chunks, header.size);
    if (!TiffLayout::workAffordable(header.decodedBytes))
        return PictureRefusal::tooManySamples(header.decodedBytes, header.size);
    if (!TiffLayout::readAffordable(header.storedBytes))
        return PictureRefusal::tooManyStoredBytes(header.storedBytes, header.size);
    if (header.jpegStripBytes > TiffJpegStrips::kMostReadBytes)
        return PictureRefusal::jpegStripsReadTooOften(header.size);
    return PictureRefusal::tooLarge(header.size);
}

// A JPEG's decoder keeps its own buffers (a progressive photo's every coefficient) beside the
// picture it writes, which is small when scaled: they are weighed against a bound of their own.
qint64 mostDecoderBytes(const PictureHeader &header)
{
    return header.format == "jpeg" ? JpegDecoder::kMostBytes : mostBytes();
}

bool stopped()
{
    return g_stopped.load(std::memory_order_relaxed);
}

} // namespace

namespace PictureDecoder {

bool affordable(const PictureHeader &header)
{
    if (!header.isValid() || header.arithmeticCoding || header.jpegStrips == PictureHeader::JpegStrips::otherKind
        || header.decoderBytes > mostDecoderBytes(header)
        || !TiffLayout::chunkAffordable(header.chunkBytes, header.largestStoredChunk) || !workAffordable(header))
        return false;
    const qint64 byPixelData = header.pixelDataBytes > std::numeric_limits<qint64>::max() / kBytesPerPixelDataByte
        ? std::numeric_limits<qint64>::max()
        : header.pixelDataBytes * kBytesPerPixelDataByte;
    return header.decoderBytes <= std::max(kAlwaysAffordable, byPixelData);
}

QSize size(QByteArrayView bytes)
{
    const PictureHeader header = PictureHeader::of(bytes, PictureHeader::Tiff::directory);
    return affordable(header) ? header.size : QSize();
}

std::optional<QImage> decode(const QByteArray &bytes, const Request &request, QString *error)
{
    auto fail = [error](const QString &reason) -> std::optional<QImage> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    const PictureHeader header = PictureHeader::of(bytes);
    if (!header.isValid())
        return fail(PictureFormat::of(bytes).isEmpty()
                ? PictureFormat::refusal()
                : QCoreApplication::translate("PictureDecoder", "The picture's header is damaged."));
    if (!affordable(header))
        return fail(refusalOf(header));
    if (g_stopped)
        return fail(PictureRefusal::quitting());
    if (header.format == "jpeg" || header.jpegStrips == PictureHeader::JpegStrips::decodable) {
        JpegDecoder::Job job;
        job.scaledSize = request.scaledSize;
        job.autoTransform = request.autoTransform;
        job.mostImageBytes = mostBytes();
        job.stopped = stopped;
        return header.format == "jpeg" ? JpegDecoder::decode(bytes, job, error)
                                       : TiffJpegDecoder::decode(bytes, job, error);
    }

    if (header.format == "tiff")
        TiffLayout::quietDecoding();
    std::optional<QByteArray> data = header.format == "png" ? PngPixelData::of(bytes, g_stopped) : bytes;
    if (!data)
        return fail(QCoreApplication::translate(
            "PictureDecoder", "The picture's image data is damaged: a chunk is cut short or fails its checksum."));
    StoppableBuffer buffer(&*data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!PictureFormat::confine(reader))
        return fail(PictureFormat::refusal());
    reader.setAutoTransform(request.autoTransform);
    if (request.scaledSize.isValid() && !request.scaledSize.isEmpty()) {
        // Formats that can decode at a smaller size do; the others are scaled smoothly right after.
        reader.setScaledSize(request.scaledSize);
        reader.setQuality(100);
    }
    QImage image = reader.read();
    if (buffer.wasCut())
        return fail(PictureRefusal::quitting());
    if (image.isNull())
        return fail(reader.errorString());
    return image;
}

void stopAll()
{
    g_stopped = true;
}

} // namespace PictureDecoder
