#include "draw/PngPixelData.h"

#include <QByteArrayView>
#include <QList>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <optional>

#include <zlib.h>

namespace {

constexpr qint64 kSignature = 8;
// How much of the stream is inflated (or deflated) at a time.
constexpr qint64 kPiece = 64 * 1024;
// The most rows deflated anew: one chunk holds less than 2 GiB (only an allocation limit raised
// far past Qt's lets a decoder take more).
constexpr qint64 kMostRowBytes = qint64(1) << 30;

// Every critical chunk (header, palette, image data, end), the transparency and the small
// fixed-size colour chunks.
bool pixelsNeed(QByteArrayView type)
{
    const bool critical = type.size() == 4 && type[0] >= 'A' && type[0] <= 'Z';
    return critical || type == "tRNS" || type == "gAMA" || type == "cHRM" || type == "sRGB";
}

// A chunk of the picture: its length field up to its checksum, or to the end of the bytes when
// it is cut short.
struct Chunk
{
    QByteArrayView whole;
    qint64 length = 0;

    QByteArrayView type() const { return whole.sliced(4, 4); }
    bool isComplete() const { return whole.size() == 12 + length; }
    QByteArrayView data() const { return whole.sliced(8, std::min(length, whole.size() - 8)); }
    bool checksumHolds() const
    {
        if (!isComplete())
            return false;
        const QByteArrayView typed = whole.sliced(4, 4 + length);
        const auto crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()));
        return qFromBigEndian<quint32>(whole.data() + 8 + length) == quint32(crc);
    }
};

QList<Chunk> neededChunks(QByteArrayView bytes)
{
    QList<Chunk> chunks;
    for (qint64 at = kSignature; at + 8 <= bytes.size();) {
        const qint64 length = qFromBigEndian<quint32>(bytes.data() + at);
        const qint64 end = std::min(at + 12 + length, bytes.size());
        const Chunk chunk { bytes.sliced(at, end - at), length };
        if (pixelsNeed(chunk.type()))
            chunks << chunk;
        if (chunk.type() == "IEND")
            break;
        at += 12 + length;
    }
    return chunks;
}

// Where the image data lies among the chunks, as libpng reads it: the run of image data chunks
// from the first one on.
struct ImageDataRun
{
    qsizetype first = 0;
    qsizetype end = 0;
};

ImageDataRun imageDataRunOf(const QList<Chunk> &chunks)
{
    ImageDataRun run;
    while (run.first < chunks.size() && chunks.at(run.first).type() != "IDAT")
        ++run.first;
    run.end = run.first;
    while (run.end < chunks.size() && chunks.at(run.end).type() == "IDAT")
        ++run.end;
    return run;
}

// The bytes of the image's rows as the stream holds them (a filter byte before each row, the
// seven passes of an interlaced picture one after the other), from the header chunk; 0 when
// the header is not one libpng decodes.
qint64 rowBytesOf(QByteArrayView bytes)
{
    if (bytes.size() < kSignature + 8 + 13)
        return 0;
    const char *header = bytes.data() + kSignature + 8;
    const qint64 width = qFromBigEndian<quint32>(header);
    const qint64 height = qFromBigEndian<quint32>(header + 4);
    const int depth = quint8(header[8]);
    const int colourType = quint8(header[9]);
    const int interlace = quint8(header[12]);
    const bool depthFits = [&] {
        switch (colourType) {
        case 0:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3:
            return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6:
            return depth == 8 || depth == 16;
        default:
            return false;
        }
    }();
    // Headers the decoder may take were weighed already: their sides are below 2^31.
    if (!depthFits || interlace > 1 || width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return 0;
    const int samples = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    const qint64 bitsPerPixel = qint64(samples) * depth;
    auto rows = [&](qint64 across, qint64 down) {
        return across > 0 && down > 0 ? down * (1 + (across * bitsPerPixel + 7) / 8) : 0;
    };
    if (interlace == 0)
        return rows(width, height);
    // Adam7: each pass takes every step-th pixel from its start, in both directions.
    constexpr int startX[] = { 0, 4, 0, 2, 0, 1, 0 };
    constexpr int startY[] = { 0, 0, 4, 0, 2, 0, 1 };
    constexpr int stepX[] = { 8, 8, 4, 4, 2, 2, 1 };
    constexpr int stepY[] = { 8, 8, 8, 4, 4, 2, 2 };
    qint64 total = 0;
    for (int pass = 0; pass < 7; ++pass)
        total += rows((width - startX[pass] + stepX[pass] - 1) / stepX[pass],
            (height - startY[pass] + stepY[pass] - 1) / stepY[pass]);
    return total;
}

// The image data's stream inflated, piece by piece, chunk after chunk.
class ImageDataStream
{
public:
    explicit ImageDataStream(const QList<Chunk> &chunks)
        : m_chunks(chunks)
    {
        m_ok = inflateInit(&m_zlib) == Z_OK;
    }
    ~ImageDataStream() { inflateEnd(&m_zlib); }
    ImageDataStream(const ImageDataStream &) = delete;
    ImageDataStream &operator=(const ImageDataStream &) = delete;

    // Up to most bytes of the stream into `into`; fewer only where the stream ends, is cut
    // short or is damaged.
    qint64 read(char *into, qint64 most)
    {
        m_zlib.next_out = reinterpret_cast<Bytef *>(into);
        m_zlib.avail_out = uInt(most);
        while (m_ok && m_zlib.avail_out > 0) {
            if (m_zlib.avail_in == 0) {
                if (m_next == m_chunks.size()) {
                    m_ok = false;
                    break;
                }
                const QByteArrayView data = m_chunks.at(m_next++).data();
                m_zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
                m_zlib.avail_in = uInt(data.size());
                continue;
            }
            const int result = inflate(&m_zlib, Z_NO_FLUSH);
            m_ok = result == Z_OK;
        }
        return most - m_zlib.avail_out;
    }

private:
    QList<Chunk> m_chunks;
    qsizetype m_next = 0;
    z_stream m_zlib {};
    bool m_ok = false;
};

// Whether the stream holds all of rowBytes and goes on past them.
bool goesOnPastTheRows(const QList<Chunk> &imageData, qint64 rowBytes, const std::atomic<bool> &stopped)
{
    ImageDataStream stream(imageData);
    QByteArray piece(kPiece, Qt::Uninitialized);
    for (qint64 left = rowBytes; left > 0;) {
        const qint64 wanted = std::min(left, kPiece);
        if (stopped.load(std::memory_order_relaxed) || stream.read(piece.data(), wanted) < wanted)
            return false;
        left -= wanted;
    }
    char past = 0;
    return stream.read(&past, 1) == 1;
}

// An image data chunk holding the stream's first rowBytes deflated anew (quickly: they are
// inflated again while decoding), or nothing when stopped.
std::optional<QByteArray> rowsAlone(const QList<Chunk> &imageData, qint64 rowBytes, const std::atomic<bool> &stopped)
{
    z_stream deflater {};
    if (deflateInit(&deflater, 1) != Z_OK)
        return std::nullopt;
    ImageDataStream stream(imageData);
    QByteArray rows(kPiece, Qt::Uninitialized);
    QByteArray chunk(8, '\0');
    QByteArray out(kPiece, Qt::Uninitialized);
    bool done = false;
    for (qint64 left = rowBytes; !done;) {
        if (stopped.load(std::memory_order_relaxed))
            break;
        const qint64 wanted = std::min(left, kPiece);
        stream.read(rows.data(), wanted);
        left -= wanted;
        deflater.next_in = reinterpret_cast<Bytef *>(rows.data());
        deflater.avail_in = uInt(wanted);
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int result = Z_OK;
        do {
            deflater.next_out = reinterpret_cast<Bytef *>(out.data());
            deflater.avail_out = uInt(out.size());
            result = deflate(&deflater, flush);
            chunk.append(out.constData(), out.size() - deflater.avail_out);
        } while (deflater.avail_out == 0);
        done = result == Z_STREAM_END;
    }
    deflateEnd(&deflater);
    if (!done)
        return std::nullopt;
    qToBigEndian<quint32>(quint32(chunk.size() - 8), chunk.data());
    chunk.replace(4, 4, "IDAT");
    const auto crc
        = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(chunk.constData() + 4), uInt(chunk.size() - 4));
    QByteArray checksum(4, '\0');
    qToBigEndian<quint32>(quint32(crc), checksum.data());
    return chunk + checksum;
}

// The image data chunk the decoder is handed instead of the picture's own, when theirs go on
// past the rows.
std::optional<QByteArray> imageDataToHandOn(
    QByteArrayView bytes, const QList<Chunk> &imageData, const std::atomic<bool> &stopped)
{
    const qint64 rowBytes = rowBytesOf(bytes);
    if (rowBytes == 0 || rowBytes > kMostRowBytes || !goesOnPastTheRows(imageData, rowBytes, stopped))
        return std::nullopt;
    return rowsAlone(imageData, rowBytes, stopped);
}

} // namespace

namespace PngPixelData {

std::optional<QByteArray> of(const QByteArray &bytes, const std::atomic<bool> &stopped)
{
    const QList<Chunk> chunks = neededChunks(bytes);
    // Every image data chunk, as libpng checks them: those after other chunks too.
    const bool imageDataWhole = std::all_of(chunks.begin(), chunks.end(),
        [](const Chunk &chunk) { return chunk.type() != "IDAT" || chunk.checksumHolds(); });
    if (!imageDataWhole)
        return std::nullopt;
    const ImageDataRun run = imageDataRunOf(chunks);
    const std::optional<QByteArray> rows
        = imageDataToHandOn(bytes, chunks.mid(run.first, run.end - run.first), stopped);
    QByteArray out = bytes.first(std::min<qint64>(kSignature, bytes.size()));
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        if (!rows || i < run.first || i >= run.end)
            out += chunks.at(i).whole;
        else if (i == run.first)
            out += *rows;
    }
    return out;
}

} // namespace PngPixelData
