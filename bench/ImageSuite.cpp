#include "Suites.h"

#include "canvas/CanvasView.h"
#include "draw/PictureDecoder.h"
#include "draw/TopicImages.h"
#include "editor/MindMapViewModel.h"
#include "model/SettingsStore.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtGui/QImageWriter>

#include <array>
#include <functional>

#include <zlib.h>

namespace {

constexpr int imageSide = 5600;
constexpr int topicCount = 100;

// A 5600 x 5600 PNG of a few flat shapes, as a photo-less diagram exported at print size would be.
QByteArray largePng()
{
    QImage image(imageSide, imageSide, QImage::Format_RGB32);
    image.fill(QColor(0xF4, 0xF1, 0xEA));
    {
        QPainter p(&image);
        p.fillRect(QRect(400, 400, 2400, 1800), QColor(0x4A, 0x14, 0x8C));
        p.fillRect(QRect(3000, 2600, 2000, 2600), QColor(0x1E, 0x88, 0xE5));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG chunk with its length and checksum.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray length(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), length.data());
    const QByteArray typed = type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(
        quint32(crc32(0, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))), crc.data());
    return length + typed + crc;
}

// The PNG with chunks placed after its header.
QByteArray withChunksAfterHeader(const QByteArray &png, const QByteArray &chunks)
{
    constexpr int afterHeader = 8 + 25; // the signature and the IHDR chunk
    return png.left(afterHeader) + chunks + png.mid(afterHeader);
}

// The PNG with a text chunk naming `tag` after its header: the same picture in bytes of its own,
// so no topic finds another's picture cached.
QByteArray tagged(const QByteArray &png, const QByteArray &tag)
{
    return withChunksAfterHeader(png, pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + tag));
}

// A 4 x 4 PNG carrying `count` zTXt chunks, each unpacking to 7.9 MB of text: some 80 KB of file.
QByteArray pngWithPackedText(int count)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0x1E, 0x88, 0xE5));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QByteArray packed = qCompress(QByteArray(7'900'000, 'a'), 9).mid(4); // a zlib stream
    QByteArray chunks;
    for (int i = 0; i < count; ++i)
        chunks += pngChunk("zTXt", "Comment" + QByteArray::number(i) + QByteArray(2, '\0') + packed);
    return withChunksAfterHeader(png, chunks);
}

// A 1 x 1 RGB PNG whose image data stream holds its one row and then `zeros` zero bytes.
QByteArray pixelGoingOn(qsizetype zeros)
{
    const QByteArray rows = QByteArray::fromHex("001e88e5") + QByteArray(zeros, '\0');
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", QByteArray::fromHex("00000001000000010802000000"))
        + pngChunk("IDAT", qCompress(rows, 9).mid(4)) + pngChunk("IEND", {});
}

// A 1 x 1 RGB PNG whose image data stream holds its one row and then zeros, deflated quickly
// (some 230 to 1), until the stream takes about `trailing` bytes of file.
QByteArray pixelTrailedBy(qsizetype trailing)
{
    z_stream zlib {};
    deflateInit(&zlib, 1);
    QByteArray stream;
    QByteArray out(1 << 16, Qt::Uninitialized);
    auto feed = [&](const QByteArray &in, int flush) {
        zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        zlib.avail_in = uInt(in.size());
        do {
            zlib.next_out = reinterpret_cast<Bytef *>(out.data());
            zlib.avail_out = uInt(out.size());
            deflate(&zlib, flush);
            stream.append(out.constData(), out.size() - zlib.avail_out);
        } while (zlib.avail_out == 0);
    };
    feed(QByteArray::fromHex("001e88e5"), Z_NO_FLUSH);
    const QByteArray zeros(1 << 20, '\0');
    while (stream.size() < trailing)
        feed(zeros, Z_NO_FLUSH);
    feed({}, Z_FINISH);
    deflateEnd(&zlib);
    return QByteArray("\x89PNG\r\n\x1a\n") + pngChunk("IHDR", QByteArray::fromHex("00000001000000010802000000"))
        + pngChunk("IDAT", stream) + pngChunk("IEND", {});
}

// The PNG with its (first) image data chunk's checksum one bit off.
QByteArray imageDataChecksumBroken(QByteArray png)
{
    const qsizetype type = png.indexOf("IDAT");
    const qsizetype checksum = type + 4 + qFromBigEndian<quint32>(png.constData() + type - 4);
    png[checksum] = char(png[checksum] ^ 1);
    return png;
}

// The base64 text of a 4 x 4 PNG padded by a text chunk to length characters (a multiple of
// four), told apart from others of its length by its tag.
QString paddedPictureText(qsizetype length, char tag)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0x1E, 0x88, 0xE5));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const qsizetype padding = length / 4 * 3 - png.size() - 12 - 8;
    const QByteArray text = "Comment" + QByteArray(1, '\0') + QByteArray(padding, tag);
    return QString::fromLatin1(withChunksAfterHeader(png, pngChunk("tEXt", text)).toBase64());
}

// A grey progressive JPEG of side x side whose first scan holds the DC coefficients and whose
// emptyScans other scans hold no data at all: each still costs libjpeg a pass over every block.
QByteArray jpegWithEmptyScans(int side, int emptyScans)
{
    auto segment = [](char marker, const QByteArray &body) {
        QByteArray length(2, '\0');
        qToBigEndian<quint16>(quint16(body.size() + 2), length.data());
        return QByteArray("\xff") + marker + length + body;
    };
    QByteArray size(4, '\0');
    qToBigEndian<quint16>(quint16(side), size.data());
    qToBigEndian<quint16>(quint16(side), size.data() + 2);
    const QByteArray oneCode = QByteArray(1, 1) + QByteArray(16, '\0'); // one code of one bit: symbol 0
    QByteArray out("\xff\xd8");
    out += segment('\xdb', QByteArray(1, '\0') + QByteArray(64, '\x01'));
    out += segment('\xc2', QByteArray(1, 8) + size + QByteArray("\x01\x01\x11\x00", 4));
    out += segment('\xc4', QByteArray(1, '\x00') + oneCode);
    out += segment('\xc4', QByteArray(1, '\x10') + oneCode);
    out += segment('\xda', QByteArray("\x01\x01\x00\x00\x00\x00", 6)) + QByteArray(64, '\0');
    for (int i = 0; i < emptyScans; ++i)
        out += segment('\xda', QByteArray("\x01\x01\x00\x01\x3f\x00", 6));
    return out + "\xff\xd9";
}

// A progressive JPEG photo of size: soft gradients under fine noise, at quality (Qt's writer:
// 4:2:0, libjpeg's own ten scans).
QByteArray progressivePhoto(QSize size, int quality = 90)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int noise = int(random.bounded(24));
            row[x] = qRgb((x * 255 / size.width() + noise) & 0xff, (y * 255 / size.height() + noise) & 0xff,
                (128 + noise) & 0xff);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

// A little-endian Deflate TIFF of side x side pixels of `samples` 8-bit samples (RGB, the rest
// extra), a strip a row, every strip pointing at one zlib stream of a row of zeros.
QByteArray tiffOfSamples(int side, int samples)
{
    auto le = [](quint32 value, int bytes) {
        QByteArray out(4, '\0');
        qToLittleEndian<quint32>(value, out.data());
        return out.first(bytes);
    };
    const QByteArray stream = qCompress(QByteArray(qsizetype(side) * samples, '\0'), 9).mid(4);
    const quint32 offsetsAt = 8 + 2 + 12 * 9 + 4;
    const quint32 countsAt = offsetsAt + 4 * quint32(side);
    const quint32 streamAt = countsAt + 4 * quint32(side);
    const quint32 entries[][4] = {
        { 256, 4, 1, quint32(side) },
        { 257, 4, 1, quint32(side) },
        { 258, 3, 1, 8 },
        { 259, 3, 1, 8 }, // Deflate
        { 262, 3, 1, 2 }, // RGB
        { 273, 4, quint32(side), offsetsAt },
        { 277, 3, 1, quint32(samples) },
        { 278, 4, 1, 1 },
        { 279, 4, quint32(side), countsAt },
    };
    QByteArray out = QByteArray("II*\0", 4) + le(8, 4) + le(9, 2);
    for (const auto &entry : entries)
        out += le(entry[0], 2) + le(entry[1], 2) + le(entry[2], 4) + le(entry[3], 4);
    out += le(0, 4);
    for (int i = 0; i < side; ++i)
        out += le(streamAt, 4);
    for (int i = 0; i < side; ++i)
        out += le(quint32(stream.size()), 4);
    return out + stream;
}

// A little-endian grey TIFF of width x rows pixels, a strip of rowsPerStrip rows each, whose
// strips all name the one stored `strip` right after the directory (shared) or each hold a copy
// of it, but the last of several, which is `last` (stored after them) when that is given; their
// offsets and byte counts follow as SHORTs (type 3) or LONGs (type 4). JPEG strips (compression
// 7) may have their tables apart, in JPEGTables.
QByteArray tiffOfStrips(quint32 width, quint32 rows, quint32 rowsPerStrip, quint16 compression, const QByteArray &strip,
    bool shared, quint16 arrayType, const QByteArray &tables = {}, const QByteArray &last = {})
{
    auto le = [](quint32 value, int bytes) {
        QByteArray out(4, '\0');
        qToLittleEndian<quint32>(value, out.data());
        return out.first(bytes);
    };
    const quint32 strips = (rows + rowsPerStrip - 1) / rowsPerStrip;
    const int arrayBytes = arrayType == 3 ? 2 : 4;
    const quint32 entryCount = tables.isEmpty() ? 9 : 10;
    const quint32 tablesAt = 8 + 2 + 12 * entryCount + 4;
    const quint32 stripAt = tablesAt + quint32(tables.size());
    const quint32 lastAt = stripAt + quint32(strip.size()) * (shared ? 1 : strips);
    const quint32 storedBytes = lastAt - stripAt + quint32(last.size());
    const quint32 offsetsAt = strips == 1 ? stripAt : stripAt + storedBytes;
    const quint32 countsAt = strips == 1 ? quint32(strip.size()) : offsetsAt + quint32(arrayBytes) * strips;
    QList<std::array<quint32, 4>> entries {
        { 256, 4, 1, width },
        { 257, 4, 1, rows },
        { 258, 3, 1, 8 },
        { 259, 3, 1, compression },
        { 262, 3, 1, 1 }, // black is zero
        { 273, arrayType, strips, offsetsAt },
        { 277, 3, 1, 1 },
        { 278, 4, 1, rowsPerStrip },
        { 279, arrayType, strips, countsAt },
    };
    if (!tables.isEmpty())
        entries.append({ 347, 7, quint32(tables.size()), tablesAt });
    QByteArray out = QByteArray("II*\0", 4) + le(8, 4) + le(entryCount, 2);
    for (const auto &entry : entries) // a value held in the entry starts at its first byte
        out += le(entry[0], 2) + le(entry[1], 2) + le(entry[2], 4) + le(entry[3], 4);
    out += le(0, 4);
    out.reserve(out.size() + tables.size() + storedBytes + 2 * arrayBytes * qsizetype(strips));
    out += tables;
    for (quint32 i = 0; i < (shared ? 1 : strips); ++i)
        out += strip;
    if (strips == 1)
        return out;
    out += last;
    const bool lastOwn = !last.isEmpty();
    for (quint32 i = 0; i < strips; ++i)
        out += le(lastOwn && i + 1 == strips ? lastAt
                : shared                     ? stripAt
                                             : stripAt + i * quint32(strip.size()),
            arrayBytes);
    for (quint32 i = 0; i < strips; ++i)
        out += le(quint32(lastOwn && i + 1 == strips ? last.size() : strip.size()), arrayBytes);
    return out;
}

QByteArray progressivePhoto(int side)
{
    return progressivePhoto(QSize(side, side));
}

// A JPEG of size that holds no data: components (1, or 3 in 4:4:4) in one scan, or grey in a
// scan of the DC coefficients and then acScans of the rest. frame is its start-of-frame marker
// (C0 baseline, C2 progressive, CA progressive arithmetic-coded); with a restart after every
// restartInterval units (0: none), which makes libjpeg decode each block anew, and behind a
// comment of commentBytes.
QByteArray jpegOfNoData(
    QSize size, int components, quint8 frame, int restartInterval, int acScans = 0, int commentBytes = 0)
{
    auto segment = [](quint8 marker, const QByteArray &body) {
        QByteArray length(2, '\0');
        qToBigEndian<quint16>(quint16(body.size() + 2), length.data());
        return QByteArray("\xff") + char(marker) + length + body;
    };
    auto be16 = [](int value) {
        QByteArray out(2, '\0');
        qToBigEndian<quint16>(quint16(value), out.data());
        return out;
    };
    QByteArray frameBody = QByteArray(1, 8) + be16(size.height()) + be16(size.width()) + char(components);
    QByteArray scanComponents(1, char(components));
    for (int c = 1; c <= components; ++c) {
        frameBody += QByteArray(1, char(c)) + '\x11' + '\0';
        scanComponents += QByteArray(1, char(c)) + '\0';
    }
    const QByteArray oneCode = QByteArray(1, 1) + QByteArray(16, '\0'); // one code of one bit: symbol 0
    QByteArray out("\xff\xd8");
    if (commentBytes > 0)
        out += segment(0xfe, QByteArray(commentBytes, 'c'));
    out += segment(0xdb, QByteArray(1, '\0') + QByteArray(64, '\x01'));
    out += segment(frame, frameBody);
    if (frame != 0xca) {
        out += segment(0xc4, QByteArray(1, '\x00') + oneCode);
        out += segment(0xc4, QByteArray(1, '\x10') + oneCode);
    }
    if (restartInterval > 0)
        out += segment(0xdd, be16(restartInterval));
    const bool oneScan = frame == 0xc0;
    out += segment(0xda, scanComponents + (oneScan ? QByteArray("\x00\x3f\x00", 3) : QByteArray(3, '\0')));
    for (int i = 0; i < acScans; ++i)
        out += segment(0xda, QByteArray("\x01\x01\x00\x01\x3f\x00", 6));
    return out + "\xff\xd9";
}

QByteArray jpegOfNoData(
    int side, int components, quint8 frame, int restartInterval, int acScans = 0, int commentBytes = 0)
{
    return jpegOfNoData(QSize(side, side), components, frame, restartInterval, acScans, commentBytes);
}

// A little-endian grey TIFF of side x side in tiles of tileSide (compression 7, JPEG), every
// tile the one JPEG stream given.
QByteArray tiffOfJpegTiles(int side, int tileSide, const QByteArray &tile)
{
    auto le = [](quint32 value, int bytes) {
        QByteArray out(4, '\0');
        qToLittleEndian<quint32>(value, out.data());
        return out.first(bytes);
    };
    const auto across = quint32((side + tileSide - 1) / tileSide);
    const quint32 tiles = across * across;
    const quint32 offsetsAt = 8 + 2 + 12 * 10 + 4;
    const quint32 countsAt = offsetsAt + 4 * tiles;
    const quint32 tileAt = countsAt + 4 * tiles;
    const quint32 entries[][4] = {
        { 256, 4, 1, quint32(side) },
        { 257, 4, 1, quint32(side) },
        { 258, 3, 1, 8 },
        { 259, 3, 1, 7 }, // JPEG
        { 262, 3, 1, 1 }, // black is zero
        { 277, 3, 1, 1 },
        { 322, 4, 1, quint32(tileSide) },
        { 323, 4, 1, quint32(tileSide) },
        { 324, 4, tiles, offsetsAt },
        { 325, 4, tiles, countsAt },
    };
    QByteArray out = QByteArray("II*\0", 4) + le(8, 4) + le(10, 2);
    for (const auto &entry : entries)
        out += le(entry[0], 2) + le(entry[1], 2) + le(entry[2], 4) + le(entry[3], 4);
    out += le(0, 4);
    for (quint32 i = 0; i < tiles; ++i)
        out += le(tileAt, 4);
    for (quint32 i = 0; i < tiles; ++i)
        out += le(quint32(tile.size()), 4);
    return out + tile;
}

MindMap imageMap(const QByteArray &png, int run)
{
    MindMap map = MapGenerator::generate(MapGenerator::Shape::balanced, topicCount);
    for (qsizetype i = 0; i < map.nodes.size(); ++i) {
        const QByteArray tag = QByteArray::number(run) + '/' + QByteArray::number(i);
        map.nodes.mutableAt(i).imageData = QString::fromLatin1(tagged(png, tag).toBase64());
    }
    return map;
}

// The time from a map (made anew, untimed, before each run by `nextMap`) to the canvas's first
// painted frame; pictures still decoding are waited for and forgotten between runs.
Timing firstFrame(int runs, const std::function<MindMap()> &nextMap)
{
    QTemporaryDir dir;
    SettingsStore settings(dir.filePath(QStringLiteral("settings.ini")));
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    MindMap map;
    const Timing timing = measure(
        runs,
        [&] {
            MindMapViewModel vm(map);
            vm.setSettingsStore(&settings);
            CanvasView view(&vm);
            view.resize(frame.size());
            view.render(&frame);
        },
        [&] {
            TopicImages::shared().waitForDecoding();
            TopicImages::shared().clear();
            map = nextMap();
        });
    TopicImages::shared().waitForDecoding();
    return timing;
}

} // namespace

// Opening a map of 100 topics that each hold a 5600 x 5600 PNG: from the map to the canvas's
// first painted frame, which measures every image from its header and shows the boxes; the
// pictures decode afterwards on worker threads (waited for between runs, untimed).
void benchImageCanvas(Report &report, int runs)
{
    const QByteArray png = largePng();
    int run = 0;
    Figure open(QStringLiteral("canvas first frame, images"), QStringLiteral("balanced"), topicCount);
    open.timing = firstFrame(runs, [&] { return imageMap(png, run++); });
    open.note = QStringLiteral("each topic its own %1 x %1 PNG of %2 KB; goal: under 200 ms")
                    .arg(imageSide)
                    .arg(png.size() / 1024);
    report.add(open);
}

// Decoding, at a topic's size, a JPEG of 4096 x 4096 whose 10,000 scans hold no data (100 KB):
// weighed by its scans and refused before any decode, against a real progressive photo of about
// as many bytes decoded. Decoded, such a picture took 11 s and more and held up quitting.
// Beside it, a picture of 2048 x 2048 of as many empty scans as the bounds let through (500):
// about the most work a JPEG of no data may cost.
void benchManyScanPicture(Report &report, int runs)
{
    const QByteArray manyScans = jpegWithEmptyScans(4096, 9999);
    const QByteArray photo = progressivePhoto(512);
    const QByteArray atTheBound = jpegWithEmptyScans(2048, 499);
    auto decodeAtTopicSize = [](const QByteArray &bytes) {
        return [&bytes] { (void)PictureDecoder::decode(bytes, { QSize(200, 200), false }); };
    };
    Figure refused(QStringLiteral("decode JPEG, 10,000 empty scans"), QStringLiteral("picture"), 1);
    refused.timing = measure(runs, decodeAtTopicSize(manyScans));
    refused.baselineName = QStringLiteral("a progressive photo of %1 KB").arg(photo.size() / 1024);
    refused.baseline = measure(runs, decodeAtTopicSize(photo));
    refused.note
        = QStringLiteral("%1 KB, refused by its scans; goal: faster than the photo").arg(manyScans.size() / 1024);
    report.add(refused);

    Figure bound(QStringLiteral("decode JPEG, 500 empty scans"), QStringLiteral("picture"), 1);
    bound.timing = measure(runs, decodeAtTopicSize(atTheBound));
    bound.note = QStringLiteral("2048 x 2048, the most scans the bounds let through; goal: under 0.5 s");
    report.add(bound);
}

// Decoding, at a topic's size, a TIFF of 1000 x 1000 whose pixels claim 65,535 samples each, a
// strip a row from one small Deflate stream (some 70 KB): weighed by libtiff's strip sizes and
// refused before any decode, against an RGB TIFF of the same layout decoded. Decoded, it would
// inflate 65 GB (a strip of 65 MB for each row), some 110 s.
void benchManySamplesTiff(Report &report, int runs)
{
    const QByteArray manySamples = tiffOfSamples(1000, 65535);
    const QByteArray rgb = tiffOfSamples(1000, 3);
    auto decodeAtTopicSize = [](const QByteArray &bytes) {
        return [&bytes] { (void)PictureDecoder::decode(bytes, { QSize(200, 200), false }); };
    };
    Figure refused(QStringLiteral("TIFF of 65,535 samples a pixel"), QStringLiteral("picture"), 1);
    refused.timing = measure(runs, decodeAtTopicSize(manySamples));
    refused.baselineName = QStringLiteral("the same as RGB");
    refused.baseline = measure(runs, decodeAtTopicSize(rgb));
    refused.note = QStringLiteral("1000 x 1000, %1 KB, refused by its strips; goal: under 100 ms")
                       .arg(manySamples.size() / 1024);
    report.add(refused);
}

// A TIFF of 16 x 520,000 whose one-row strips all name the same MiB of the file (5.2 MB):
// libtiff reads a strip's stored bytes whole, so decoding it read 520,000 MiB (26.5 s); it is
// refused by its strips' stored bytes, against the same picture whose strips each hold their own
// row, decoded at a topic's size. And the size of a TIFF of 6,000,000 one-row strips (24 MB),
// refused by its strip count before libtiff loads their offsets and byte counts (1.5 s), against
// a TIFF as long of one strip.
void benchTiffStrips(Report &report, int runs)
{
    constexpr quint32 width = 16;
    constexpr quint32 rows = 520000;
    const QByteArray row = qCompress(QByteArray(width, '\0'), 9).mid(4);
    QByteArray mebibyte = row;
    mebibyte.resize(1 << 20, '\0');
    const QByteArray overlapping = tiffOfStrips(width, rows, 1, 8, mebibyte, true, 4);
    const QByteArray ownRows = tiffOfStrips(width, rows, 1, 8, row, false, 4);
    Figure shared(QStringLiteral("TIFF whose strips all name the same MiB"), QStringLiteral("picture"), 1);
    shared.timing = measure(runs, [&] { (void)PictureDecoder::decode(overlapping, { QSize(200, 200), false }); });
    shared.baselineName = QStringLiteral("each strip its own row");
    shared.baseline = measure(runs, [&] { (void)PictureDecoder::decode(ownRows, { QSize(200, 200), false }); });
    shared.note = QStringLiteral("16 x 520,000, %1 MB, refused by its strips' stored bytes; goal: under 100 ms")
                      .arg(overlapping.size() / 1000000.0, 0, 'f', 1);
    report.add(shared);

    constexpr quint32 manyRows = 6000000;
    const QByteArray manyStrips = tiffOfStrips(4, manyRows, 1, 1, QByteArray(4, '\x80'), true, 3);
    const QByteArray oneStrip = tiffOfStrips(4, manyRows, manyRows, 1, QByteArray(4 * manyRows, '\x80'), true, 4);
    Figure count(QStringLiteral("size of a TIFF of 6,000,000 strips"), QStringLiteral("picture"), 1);
    count.timing = measure(runs, [&] { (void)PictureDecoder::size(manyStrips); });
    count.baselineName = QStringLiteral("one strip as long");
    count.baseline = measure(runs, [&] { (void)PictureDecoder::size(oneStrip); });
    count.note = QStringLiteral("4 x 6,000,000, %1 MB, refused by its strip count; goal: under 50 ms")
                     .arg(manyStrips.size() / 1000000.0, 0, 'f', 1);
    report.add(count);
}

// The size of a TIFF of JPEG strips, which the canvas asks for while it lays a topic out, is read
// from the TIFF's directory alone: its strips are weighed on the decoding thread. Reading the
// size weighed them all: a libjpeg session for each of the 32,768 one-row strips of a grey TIFF
// of 8 x 32,768 that all name the same JPEG of one block (the most strips of a block the work
// bound lets through), or the 16 MiB of JPEG tables that libjpeg reads before every strip, again
// for each (455 to 849 ms). Each beside an uncompressed TIFF of the same picture.
void benchJpegTiffSizes(Report &report, int runs)
{
    const QByteArray block = jpegOfNoData(8, 1, 0xc0, 0);
    constexpr quint32 rows = 32768;
    const QByteArray manyStrips = tiffOfStrips(8, rows, 1, 7, block, true, 4);
    const QByteArray plain = tiffOfStrips(8, rows, rows, 1, QByteArray(8 * rows, '\x80'), true, 4);
    Figure strips(QStringLiteral("size of a TIFF of 32,768 JPEG strips"), QStringLiteral("picture"), 1);
    strips.timing = measure(runs, [&] { (void)PictureDecoder::size(manyStrips); });
    strips.baselineName = QStringLiteral("uncompressed, one strip");
    strips.baseline = measure(runs, [&] { (void)PictureDecoder::size(plain); });
    strips.note = QStringLiteral("8 x 32,768 in one-row strips naming one JPEG, %1 KB; goal: under 5 ms")
                      .arg(manyStrips.size() / 1024);
    report.add(strips);

    // Quantisation tables, each read by libjpeg, up to 16 MiB.
    const QByteArray table = QByteArray::fromHex("ffdb004300") + QByteArray(64, '\x01');
    QByteArray tables("\xff\xd8");
    while (tables.size() + table.size() + 2 <= (qsizetype(16) << 20))
        tables += table;
    tables += "\xff\xd9";
    const QByteArray heavyTables = tiffOfStrips(8, 64, 8, 7, block, true, 4, tables);
    const QByteArray plainAsLarge = tiffOfStrips(4096, 4096, 4096, 1, QByteArray(4096 * 4096, '\x80'), true, 4);
    Figure reread(
        QStringLiteral("size of a TIFF whose JPEG strips each re-read 16 MB of tables"), QStringLiteral("picture"), 1);
    reread.timing = measure(runs, [&] { (void)PictureDecoder::size(heavyTables); });
    reread.baselineName = QStringLiteral("uncompressed, as many bytes");
    reread.baseline = measure(runs, [&] { (void)PictureDecoder::size(plainAsLarge); });
    reread.note
        = QStringLiteral("8 x 64 in 8 strips, %1 MB; goal: under 5 ms").arg(heavyTables.size() / 1000000.0, 0, 'f', 1);
    report.add(reread);
}

// Decoding, at a topic's size, a TIFF of 4096 x 4096 in tiles of 256 whose every tile is a
// progressive JPEG of 99 scans (the most libtiff's own codec takes), arithmetic-coded with a
// restart at every block and holding no data (behind a comment, bytes enough for its pixels):
// weighed tile by tile as a JPEG is and refused at its first tile, against the same TIFF
// Huffman-coded (26 million block scans, within the bounds), decoded. Qt's reader decoded the
// arithmetic one through libtiff in 1.2 s, which no stop could end inside a tile.
void benchArithmeticJpegTiff(Report &report, int runs)
{
    const QByteArray arithmetic = tiffOfJpegTiles(4096, 256, jpegOfNoData(256, 1, 0xca, 1, 98, 20000));
    const QByteArray huffman = tiffOfJpegTiles(4096, 256, jpegOfNoData(256, 1, 0xc2, 1, 98, 20000));
    auto decodeAtTopicSize = [](const QByteArray &bytes) {
        return [&bytes] { (void)PictureDecoder::decode(bytes, { QSize(200, 200), false }); };
    };
    Figure refused(QStringLiteral("TIFF of arithmetic JPEG strips"), QStringLiteral("picture"), 1);
    refused.timing = measure(runs, decodeAtTopicSize(arithmetic));
    refused.baselineName = QStringLiteral("the same, Huffman-coded");
    refused.baseline = measure(runs, decodeAtTopicSize(huffman));
    refused.note = QStringLiteral("4096 x 4096 in 256 tiles of 99 scans, a restart at every block, %1 KB, refused; "
                                  "goal: under 100 ms")
                       .arg(arithmetic.size() / 1024);
    report.add(refused);
}

// Decoding, at a topic's size, a grey TIFF of 4096 x 16 in two JPEG strips whose last is a
// progressive frame of 4096 x 32,000 in 16 scans holding no data (2,000 times the picture's rows,
// some 400 bytes): libjpeg decoded that frame whole, seconds and some 400 MiB; it is refused by
// its header, larger than its place, against the same TIFF whose last strip fits, decoded.
void benchTallLastJpegStrip(Report &report, int runs)
{
    const QByteArray strip = jpegOfNoData(QSize(4096, 8), 1, 0xc2, 0, 15);
    const QByteArray tall
        = tiffOfStrips(4096, 16, 8, 7, strip, true, 4, {}, jpegOfNoData(QSize(4096, 32000), 1, 0xc2, 0, 15));
    const QByteArray fitting = tiffOfStrips(4096, 16, 8, 7, strip, true, 4);
    auto decodeAtTopicSize = [](const QByteArray &bytes) {
        return [&bytes] { (void)PictureDecoder::decode(bytes, { QSize(200, 200), false }); };
    };
    Figure refused(QStringLiteral("TIFF whose last JPEG strip is 2,000 times taller than the picture"),
        QStringLiteral("picture"), 1);
    refused.timing = measure(runs, decodeAtTopicSize(tall));
    refused.baselineName = QStringLiteral("the same, its last strip fitting");
    refused.baseline = measure(runs, decodeAtTopicSize(fitting));
    refused.note
        = QStringLiteral("4096 x 16, %1 bytes, refused by its last strip's header; goal: under 10 ms").arg(tall.size());
    report.add(refused);
}

// The work of every JPEG is bounded, one of one scan by its blocks as well: a baseline picture
// of 44000 x 44000 in colour holding no data (90 million blocks) is refused at once, beside the
// most a picture of one scan may cost (as many blocks as the bound lets through, each decoded
// anew after a restart). An arithmetic-coded progressive picture restarting at every block
// (several times the work of Huffman coding a block; 1.5 s and more for 500 scans of 2048 x 2048)
// is refused at once. A real progressive photo of 48 megapixels is decoded at a topic's size.
void benchJpegWork(Report &report, int runs)
{
    auto decodeAtTopicSize = [](const QByteArray &bytes) {
        return [&bytes] { (void)PictureDecoder::decode(bytes, { QSize(200, 200), false }); };
    };
    // Bytes enough that its memory alone (an eighth of each side, 121 MB) would let it through.
    const QByteArray oneScan = jpegOfNoData(44000, 3, 0xc0, 1, 0, 33000);
    // 5760 x 5760 blocks: about the most one scan may hold, the most its decoded eighth may take
    // (Qt's allocation limit), with bytes enough for that.
    const QByteArray oneScanAtTheBound = jpegOfNoData(5760 * 8, 1, 0xc0, 1, 0, 40000);
    Figure refused(QStringLiteral("one-scan JPEG of 44000²"), QStringLiteral("picture"), 1);
    refused.timing = measure(runs, decodeAtTopicSize(oneScan));
    refused.baselineName = QStringLiteral("one scan at the bound");
    refused.baseline = measure(runs, decodeAtTopicSize(oneScanAtTheBound));
    refused.note = QStringLiteral(
        "4:4:4, a restart at every unit, %1 KB, refused by its blocks; beside it 46080 x 46080 grey, a restart at "
        "every block, decoded; goal: under 1,000 ms")
                       .arg(oneScan.size() / 1024);
    report.add(refused);

    const QByteArray arithmetic = jpegOfNoData(2048, 1, 0xca, 1, 499);
    Figure arithmeticRefused(QStringLiteral("arithmetic progressive JPEG"), QStringLiteral("picture"), 1);
    arithmeticRefused.timing = measure(runs, decodeAtTopicSize(arithmetic));
    arithmeticRefused.baselineName = QStringLiteral("the same, Huffman-coded");
    arithmeticRefused.baseline = measure(runs, decodeAtTopicSize(jpegOfNoData(2048, 1, 0xc2, 1, 499)));
    arithmeticRefused.note
        = QStringLiteral("2048 x 2048 in 500 scans, a restart at every block, refused; goal: under 1,000 ms");
    report.add(arithmeticRefused);

    const QByteArray photo = progressivePhoto(QSize(8000, 6000), 92);
    Figure photoDecoded(QStringLiteral("48-megapixel progressive photo"), QStringLiteral("picture"), 1);
    photoDecoded.timing = measure(runs, decodeAtTopicSize(photo));
    photoDecoded.note = QStringLiteral("8000 x 6000, 4:2:0, quality 92, %1 MB, decoded at a topic's size")
                            .arg(photo.size() / 1000000.0, 0, 'f', 1);
    report.add(photoDecoded);
}

// The first frame of a 100-topic map one of whose topics holds a small PNG carrying 80 MB of
// packed text, against the same map whose picture carries none: the text is never unpacked, so
// the two frames take the same time (reading it took 21 s for such a picture).
void benchPackedTextPicture(Report &report, int runs)
{
    const QByteArray withText = pngWithPackedText(10);
    const QByteArray plain = pngWithPackedText(0);
    auto firstFrameWith = [runs](const QByteArray &png) {
        return firstFrame(runs, [&png] {
            MindMap map = MapGenerator::generate(MapGenerator::Shape::balanced, topicCount);
            map.nodes.mutableAt(0).imageData = QString::fromLatin1(png.toBase64());
            return map;
        });
    };
    Figure open(QStringLiteral("canvas first frame, text PNG"), QStringLiteral("balanced"), topicCount);
    open.timing = firstFrameWith(withText);
    open.baselineName = QStringLiteral("the picture without text");
    open.baseline = firstFrameWith(plain);
    open.note
        = QStringLiteral("one topic's PNG of %1 KB packs 10 x 7.9 MB of zTXt; goal: within 1.5x the plain picture")
              .arg(withText.size() / 1024);
    report.add(open);
}

// Decoding a 1 x 1 PNG whose image data stream goes on with 256 MB of zeros (some 250 KB of
// file) against the same pixel without them: the decoder is handed the row alone (libpng
// inflated all of it before, some 3 s for each MB of file). And the 5600 x 5600 PNG decoded to
// 400 x 400 through the decoder against Qt's reader alone: finding where its rows end inflates
// them once more.
void benchPngImageData(Report &report, int runs)
{
    auto decoding = [runs](const QByteArray &png, QSize scaledSize) {
        return measure(runs, [&] { (void)PictureDecoder::decode(png, { scaledSize, false }); });
    };
    const QByteArray goingOn = pixelGoingOn(256 << 20);
    Figure pixel(QStringLiteral("decode PNG, stream past its rows"), QStringLiteral("-"), 1);
    pixel.timing = decoding(goingOn, {});
    pixel.baselineName = QStringLiteral("the pixel alone");
    pixel.baseline = decoding(pixelGoingOn(0), {});
    pixel.note = QStringLiteral("1 x 1 PNG of %1 KB whose stream goes on with 256 MB of zeros; goal: under 10 ms")
                     .arg(goingOn.size() / 1024);
    report.add(pixel);

    // libpng refuses a picture whose image data fails its checksum, but only after inflating the
    // stream to that chunk's end: it is refused before anything inflates it.
    const QByteArray wrongChecksum = imageDataChecksumBroken(pixelTrailedBy(4 << 20));
    Figure refused(QStringLiteral("PNG with a wrong checksum and 4 MiB of trailing data"), QStringLiteral("-"), 1);
    refused.timing = decoding(wrongChecksum, {});
    refused.baselineName = QStringLiteral("the pixel alone");
    refused.baseline = pixel.baseline;
    refused.note = QStringLiteral("1 x 1 PNG of %1 KB, its row and deflated zeros; refused; goal: under 100 ms")
                       .arg(wrongChecksum.size() / 1024);
    report.add(refused);

    const QByteArray large = largePng();
    const QSize shown(400, 400);
    Figure whole(QStringLiteral("decode PNG 5600 x 5600 to 400 x 400"), QStringLiteral("-"), 1);
    whole.timing = decoding(large, shown);
    whole.baselineName = QStringLiteral("Qt's reader alone");
    whole.baseline = measure(runs, [&] {
        QByteArray bytes = large;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setScaledSize(shown);
        (void)reader.read();
    });
    whole.note = QStringLiteral("the rows inflated once more to find their end; goal: within 1.3x Qt's reader");
    report.add(whole);
}

// Five topics' pictures near the bound of picture text (32 Mi characters each, 320 MiB of text
// between them): their sizes looked up once more after a first round has read them, as the
// canvas does whenever it lays the topics out again. The first round is the baseline.
void benchPictureSizesNearTheBound(Report &report, int runs)
{
    QList<QString> texts;
    for (int i = 0; i < 5; ++i)
        texts << paddedPictureText(TopicImages::kMostTextLength - 4 * i, char('a' + i));
    TopicImages &images = TopicImages::shared();
    auto round = [&] {
        for (const QString &text : std::as_const(texts))
            (void)images.size(text);
    };
    Figure again(QStringLiteral("picture sizes near the bound, again"), QStringLiteral("-"), 5);
    again.timing = measure(runs, round, [&] {
        images.clear();
        round();
    });
    again.baselineName = QStringLiteral("the first round");
    again.baseline = measure(runs, round, [&] { images.clear(); });
    again.note = QStringLiteral("five 4 x 4 PNGs padded to 32 Mi characters of base64 each; goal: under 1 ms");
    report.add(again);
    images.clear();
}
