#include "draw/PictureHeader.h"

#include "draw/JpegDecoder.h"
#include "draw/PictureFormat.h"
#include "draw/TiffLayout.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Products of header fields (up to 2^31 a side) saturate instead of overflowing.
qint64 times(qint64 a, qint64 b)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max() / 4;
    if (a <= 0 || b <= 0)
        return 0;
    return a > most / b ? most : a * b;
}

qint64 pixelBytes(qint64 width, qint64 height, qint64 bytesPerPixel)
{
    return times(times(width, height), bytesPerPixel);
}

qint64 divideUp(qint64 a, qint64 b)
{
    return (a + b - 1) / b;
}

// Reads fixed-size fields, each checked against the end of the bytes.
class Fields
{
public:
    explicit Fields(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    bool has(qint64 at, qint64 count) const { return at >= 0 && count >= 0 && at <= m_bytes.size() - count; }
    quint32 u8(qint64 at) const { return has(at, 1) ? quint8(m_bytes[at]) : 0; }
    quint32 be16(qint64 at) const { return u8(at) << 8 | u8(at + 1); }
    quint32 le16(qint64 at) const { return u8(at) | u8(at + 1) << 8; }
    quint32 le24(qint64 at) const { return le16(at) | u8(at + 2) << 16; }
    quint32 be32(qint64 at) const { return be16(at) << 16 | be16(at + 2); }
    quint32 le32(qint64 at) const { return le16(at) | le16(at + 2) << 16; }
    QByteArrayView tag(qint64 at) const { return has(at, 4) ? m_bytes.sliced(at, 4) : QByteArrayView(); }
    qint64 size() const { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
};

PictureHeader made(const char *format, qint64 width, qint64 height, qint64 decoderBytes, qint64 pixelDataBytes)
{
    PictureHeader header;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max()
        || height > std::numeric_limits<int>::max())
        return header;
    header.format = format;
    header.size = QSize(int(width), int(height));
    header.decoderBytes = decoderBytes;
    header.pixelDataBytes = pixelDataBytes;
    return header;
}

// The header chunk first; the image data chunks are counted up to the end chunk.
PictureHeader png(const Fields &f)
{
    constexpr qint64 first = 8;
    if (f.be32(first) != 13 || f.tag(first + 4) != "IHDR" || !f.has(first + 8, 13))
        return {};
    const qint64 width = f.be32(first + 8);
    const qint64 height = f.be32(first + 12);
    const quint32 depth = f.u8(first + 16);
    qint64 imageData = 0;
    for (qint64 at = first; f.has(at, 8);) {
        const qint64 length = f.be32(at);
        const QByteArrayView type = f.tag(at + 4);
        if (type == "IDAT")
            imageData += std::min(length, f.size() - (at + 8));
        if (type == "IEND" || length > std::numeric_limits<qint32>::max())
            break;
        at += 12 + length;
    }
    // Qt decodes 16-bit samples into 8 bytes a pixel, all others into 4 (or fewer).
    return made("png", width, height, pixelBytes(width, height, depth == 16 ? 8 : 4), imageData);
}

// The logical screen, which Qt's decoder allocates whole, and the first image's own extent.
PictureHeader gif(const Fields &f)
{
    if (!f.has(6, 7))
        return {};
    qint64 width = f.le16(6);
    qint64 height = f.le16(8);
    const quint32 flags = f.u8(10);
    qint64 at = 13 + ((flags & 0x80) ? 3 * (qint64(2) << (flags & 7)) : 0);
    while (f.has(at, 1)) {
        const quint32 block = f.u8(at);
        if (block == 0x2c) { // the first image: only it is ever decoded
            if (!f.has(at, 10))
                break;
            width = std::max<qint64>(width, f.le16(at + 1) + f.le16(at + 5));
            height = std::max<qint64>(height, f.le16(at + 3) + f.le16(at + 7));
            break;
        }
        if (block != 0x21) // the trailer, or something that is not GIF
            break;
        at += 2; // an extension: its label, then sub-blocks up to an empty one
        while (f.has(at, 1) && f.u8(at) != 0)
            at += 1 + f.u8(at);
        at += 1;
    }
    return made("gif", width, height, pixelBytes(width, height, 4), f.size());
}

PictureHeader bmp(const Fields &f)
{
    const quint32 infoSize = f.le32(14);
    qint64 width = 0;
    qint64 height = 0;
    if (infoSize == 12 && f.has(14, 12)) {
        width = f.le16(18);
        height = f.le16(20);
    } else if (infoSize >= 16 && f.has(14, 16)) {
        width = qint32(f.le32(18));
        height = qint32(f.le32(22));
        height = height < 0 ? -height : height; // a negative height is stored top-down
    }
    return made("bmp", width, height, pixelBytes(width, height, 4), f.size());
}

// libjpeg's own reading of the header: the size and the components' sampling, and whether the
// picture is decoded from coefficient buffers that hold the whole image (progressive, or not
// every component in its first scan: two bytes a coefficient, 64 a block), whatever size it is
// decoded to. Its scans and blocks are counted too, for the work of decoding it.
PictureHeader jpeg(QByteArrayView bytes)
{
    const std::optional<JpegDecoder::Header> read = JpegDecoder::header(bytes);
    if (!read)
        return {};
    const qint64 width = read->size.width();
    const qint64 height = read->size.height();
    // Decoded at an eighth of each side at the smallest, a few rows of blocks at a time.
    qint64 decoderBytes = pixelBytes(divideUp(width, 8), divideUp(height, 8), 4)
        + times(times(width, read->components), 16 * read->mostVerticalSampling);
    if (read->multiScan)
        decoderBytes += times(read->blocks, 128);
    PictureHeader header = made("jpeg", width, height, decoderBytes, bytes.size());
    header.scans = read->scans;
    header.blocks = read->blocks;
    header.arithmeticCoding = read->arithmetic;
    return header;
}

PictureHeader webp(const Fields &f)
{
    const QByteArrayView chunk = f.tag(12);
    constexpr qint64 data = 20;
    qint64 width = 0;
    qint64 height = 0;
    qint64 frames = 1;
    if (chunk == "VP8 " && f.has(data, 10) && f.u8(data + 3) == 0x9d && f.u8(data + 4) == 0x01
        && f.u8(data + 5) == 0x2a) {
        width = f.le16(data + 6) & 0x3fff;
        height = f.le16(data + 8) & 0x3fff;
    } else if (chunk == "VP8L" && f.has(data, 5) && f.u8(data) == 0x2f) {
        const quint32 bits = f.le32(data + 1);
        width = (bits & 0x3fff) + 1;
        height = ((bits >> 14) & 0x3fff) + 1;
    } else if (chunk == "VP8X" && f.has(data, 10)) {
        width = qint64(f.le24(data + 4)) + 1;
        height = qint64(f.le24(data + 7)) + 1;
        if (f.u8(data) & 0x02) // animated: a frame is decoded beside the canvas it is drawn on
            frames = 2;
    }
    return made("webp", width, height, pixelBytes(width, height, 4 * frames), f.size());
}

// The first image as libtiff reads it. Qt's reader decodes it whole into 4 bytes a pixel, 8 for
// 16-bit samples, 16 for wider (floating-point) ones, beside one strip or tile that libtiff
// decodes at a time, which it reads whole from its stored bytes first. Strips or tiles that are
// JPEG pictures are weighed as JPEGs are.
PictureHeader tiffImage(QByteArrayView bytes, PictureHeader::Tiff reading)
{
    const std::optional<TiffLayout> layout = TiffLayout::of(bytes,
        reading == PictureHeader::Tiff::directory ? TiffLayout::Reading::directory : TiffLayout::Reading::strips);
    if (!layout)
        return {};
    const qint64 bytesPerPixel = layout->bitsPerSample <= 8 ? 4 : layout->bitsPerSample <= 16 ? 8 : 16;
    PictureHeader header = made("tiff", layout->size.width(), layout->size.height(),
        pixelBytes(layout->size.width(), layout->size.height(), bytesPerPixel), bytes.size());
    header.decodedBytes = layout->decodedBytes();
    header.chunks = layout->chunks;
    header.storedBytes = layout->storedBytes;
    header.chunkBytes = layout->chunkBytes;
    header.largestStoredChunk = layout->largestStoredChunk;
    if (const std::optional<TiffJpegStrips::Weight> &jpeg = layout->jpeg) {
        if (jpeg->damaged)
            return {};
        header.jpegStrips
            = jpeg->decodable ? PictureHeader::JpegStrips::decodable : PictureHeader::JpegStrips::otherKind;
        header.scans = jpeg->mostScans;
        header.blocks = jpeg->blocks;
        header.decodedBytes = std::max(header.decodedBytes, jpeg->decodedBytes);
        header.arithmeticCoding = jpeg->arithmetic;
        header.jpegStripBytes = jpeg->readBytes;
    }
    return header;
}

} // namespace

PictureHeader PictureHeader::of(QByteArrayView bytes, Tiff tiff)
{
    const QByteArray format = PictureFormat::of(bytes);
    const Fields fields(bytes);
    if (format == "png")
        return png(fields);
    if (format == "gif")
        return gif(fields);
    if (format == "bmp")
        return bmp(fields);
    if (format == "jpeg")
        return jpeg(bytes);
    if (format == "webp")
        return webp(fields);
    if (format == "tiff")
        return tiffImage(bytes, tiff);
    return {};
}
