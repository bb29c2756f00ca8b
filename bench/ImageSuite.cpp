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

// A progressive JPEG photo of side x side: soft gradients under fine noise, quality 90.
QByteArray progressivePhoto(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const int noise = int(random.bounded(24));
            image.setPixel(
                x, y, qRgb((x * 255 / side + noise) & 0xff, (y * 255 / side + noise) & 0xff, (128 + noise) & 0xff));
        }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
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
