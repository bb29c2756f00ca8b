/*
 * Checks that PictureHeader::of reads format, size and decoder costs from a picture's own bytes,
 * using pictures written by Qt, libtiff and libjpeg next to hand-built headers from the helpers
 * here and from HostilePictures. Each data row pairs bytes with what of() must report, and an
 * empty format stands for a picture that must be refused. Hand-built headers use the little and
 * big helpers to write fields in the byte order the format fixes. Some expectations (TIFF sizes,
 * JPEG scan counts) are checked against the real decoder first, so the header reading must agree
 * with what that decoder would do.
 */
#include "draw/PictureHeader.h"

#include "HostilePictures.h"
#include "JpegPictures.h"
#include "TiffPictures.h"

#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QtEndian>

// A picture's size is read from its own header, by us, for every accepted format: asking an
// image plugin for it can make the plugin unpack everything before the pixels.
class PictureHeaderTest : public QObject
{
    Q_OBJECT

    static QByteArray encoded(QSize size, const char *format, int quality = -1)
    {
        // A single flat colour, so any plugin encodes it quickly; quality -1 leaves the choice to
        // the plugin.
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format, quality);
        return bytes;
    }

    // Writes value as sizeof(T) little-endian bytes; for example little<quint32>(999).first(3)
    // gives a 24-bit field.
    template <typename T> static QByteArray little(T value)
    {
        QByteArray out(sizeof(T), '\0');
        qToLittleEndian(value, out.data());
        return out;
    }

    // Same as little, but most significant byte first, as a big-endian TIFF needs.
    template <typename T> static QByteArray big(T value)
    {
        QByteArray out(sizeof(T), '\0');
        qToBigEndian(value, out.data());
        return out;
    }

    // File header of 14 bytes: the signature, the file size (14 plus the info header, since there
    // are no pixels), four reserved zero bytes, then the pixel offset, which also points just past
    // the info header.
    static QByteArray bmpHeader(const QByteArray &info)
    {
        return QByteArray("BM") + little<quint32>(quint32(14 + info.size())) + QByteArray(4, '\0')
            + little<quint32>(quint32(14 + info.size())) + info;
    }

    // The RIFF size counts everything after it: "WEBP", the chunk's four-character name and its
    // 4-byte length make the 12 added to the data.
    static QByteArray webp(const QByteArray &chunk, const QByteArray &data)
    {
        return QByteArray("RIFF") + little<quint32>(quint32(12 + data.size())) + "WEBP" + chunk
            + little<quint32>(quint32(data.size())) + data;
    }

private slots:
    // Every row with a non-empty format expects a valid header of exactly that size; every row
    // with an empty format expects an empty size as well.
    void sizeComesFromTheHeader_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");

        QTest::newRow("PNG written by Qt") << encoded(QSize(64, 32), "png") << QByteArray("png") << QSize(64, 32);
        QTest::newRow("PNG, 16-bit") << HostilePictures::png(QSize(7, 3), {}, true) << QByteArray("png") << QSize(7, 3);
        QTest::newRow("PNG, text before its pixels")
            << HostilePictures::pngWithPackedText(3, 1000) << QByteArray("png") << QSize(4, 4);
        // The signature alone followed by an end chunk; there is no header chunk to take a size
        // from.
        QTest::newRow("PNG without its header chunk")
            << QByteArray("\x89PNG\r\n\x1a\n") + HostilePictures::pngChunk("IEND", {}) << QByteArray() << QSize();
        QTest::newRow("PNG cut in its header")
            << HostilePictures::png(QSize(5, 5)).first(20) << QByteArray() << QSize();

        QTest::newRow("JPEG written by Qt") << encoded(QSize(64, 32), "jpeg") << QByteArray("jpeg") << QSize(64, 32);
        QTest::newRow("JPEG, progressive, 30000 x 30000")
            << HostilePictures::jpegHeader(QSize(30000, 30000), true) << QByteArray("jpeg") << QSize(30000, 30000);
        QTest::newRow("JPEG, baseline, 640 x 480")
            << HostilePictures::jpegHeader(QSize(640, 480), false) << QByteArray("jpeg") << QSize(640, 480);
        QTest::newRow("JPEG cut before its frame")
            << HostilePictures::jpegHeader(QSize(640, 480), false).first(40) << QByteArray() << QSize();
        // A zero side is refused rather than reported as a size.
        QTest::newRow("JPEG of height 0")
            << HostilePictures::jpegHeader(QSize(640, 0), false) << QByteArray() << QSize();
        // What libjpeg decodes, not a frame hidden where only a reading of our own would find it.
        QTest::newRow("JPEG behind a hidden 8 x 8 frame")
            << HostilePictures::jpegBehindHiddenFrame(QSize(30000, 30000), QSize(8, 8)) << QByteArray("jpeg")
            << QSize(30000, 30000);

        QTest::newRow("GIF screen") << HostilePictures::gifScreen(QSize(640, 480)) << QByteArray("gif")
                                    << QSize(640, 480);
        // Screen of 10 x 10 and an image at left 5, top 8, 20 wide and 30 high; the reported size
        // reaches both edges, max(10, 5 + 20) by max(10, 8 + 30), giving 25 x 38.
        QTest::newRow("GIF, image past its screen") << QByteArray("GIF89a") + little<quint16>(10) + little<quint16>(10)
                + QByteArray(3, '\0') + ',' + little<quint16>(5) + little<quint16>(8) + little<quint16>(20)
                + little<quint16>(30) + QByteArray(1, '\0')
                                                    << QByteArray("gif") << QSize(25, 38);
        // A zero screen with a global colour table of four entries (12 bytes) and a graphic
        // control extension before the image descriptor; the size is the image's 33 x 44, since
        // the screen names none.
        QTest::newRow("GIF, colour table and extension before the image")
            << QByteArray("GIF89a") + little<quint16>(0) + little<quint16>(0) + QByteArray("\x81\0\0", 3)
                + QByteArray(12, '\x10') + QByteArray("\x21\xf9\x04\0\0\0\0\0", 8) + ',' + little<quint16>(0)
                + little<quint16>(0) + little<quint16>(33) + little<quint16>(44) + QByteArray(1, '\0')
            << QByteArray("gif") << QSize(33, 44);
        QTest::newRow("GIF cut short") << QByteArray("GIF89a\x10") << QByteArray() << QSize();

        QTest::newRow("BMP written by Qt") << encoded(QSize(64, 32), "bmp") << QByteArray("bmp") << QSize(64, 32);
        // A negative height marks rows stored top-down; its magnitude is the height.
        QTest::newRow("BMP, top-down") << bmpHeader(
            little<quint32>(40) + little<qint32>(300) + little<qint32>(-200) + QByteArray(28, '\0'))
                                       << QByteArray("bmp") << QSize(300, 200);
        // The 12-byte header holds 16-bit width and height, unlike the 32-bit fields of the
        // 40-byte one.
        QTest::newRow("BMP, OS/2 header")
            << bmpHeader(little<quint32>(12) + little<quint16>(90) + little<quint16>(70) + QByteArray(4, '\0'))
            << QByteArray("bmp") << QSize(90, 70);
        QTest::newRow("BMP of width 0") << bmpHeader(
            little<quint32>(40) + little<qint32>(0) + little<qint32>(20) + QByteArray(28, '\0'))
                                        << QByteArray() << QSize();

        QTest::newRow("WebP, lossy, written by Qt")
            << encoded(QSize(64, 32), "webp", 80) << QByteArray("webp") << QSize(64, 32);
        QTest::newRow("WebP, lossless, written by Qt")
            << encoded(QSize(63, 31), "webp", 100) << QByteArray("webp") << QSize(63, 31);
        // The extended chunk stores width minus one and height minus one in 24 bits each, after
        // four bytes of flags: 999 and 699 give 1000 x 700.
        QTest::newRow("WebP, extended") << webp(
            "VP8X", QByteArray(4, '\0') + little<quint32>(999).first(3) + little<quint32>(699).first(3))
                                        << QByteArray("webp") << QSize(1000, 700);
        // Only the low 14 bits of each 16-bit field are a side, so 0xffff and 0x3fff both read as
        // 16383.
        QTest::newRow("WebP, lossy, largest")
            << webp("VP8 ", QByteArray(3, '\0') + "\x9d\x01\x2a" + little<quint16>(0xffff) + little<quint16>(0x3fff))
            << QByteArray("webp") << QSize(16383, 16383);
        QTest::newRow("WebP of no known kind") << webp("VP9 ", QByteArray(10, '\0')) << QByteArray() << QSize();

        QTest::newRow("TIFF written by Qt") << encoded(QSize(64, 32), "tiff") << QByteArray("tiff") << QSize(64, 32);
        TiffPictures::Layout bigEndian;
        bigEndian.bigEndian = true;
        QTest::newRow("TIFF, big-endian, written by libtiff")
            << TiffPictures::written(QSize(1200, 900), bigEndian) << QByteArray("tiff") << QSize(1200, 900);
        // libtiff opens no TIFF without strips or tiles, so neither does its decode.
        QTest::newRow("TIFF of a size and nothing else") << QByteArray("MM\0*", 4) + big<quint32>(8)
                + big<quint16>(2) + big<quint16>(256) + big<quint16>(3) + big<quint32>(1) + big<quint16>(1200)
                + big<quint16>(0) + big<quint16>(257) + big<quint16>(4) + big<quint32>(1)
                + big<quint32>(900) << QByteArray() << QSize();
        // The directory offset 4000 lies past the eight bytes present, so nothing is read from it.
        QTest::newRow("TIFF whose directory lies past its end")
            << QByteArray("II*\0", 4) + little<quint32>(4000) << QByteArray() << QSize();

        // Not one of the accepted raster formats, so no size even though the text names one.
        QTest::newRow("SVG") << QByteArray("<svg width=\"40\" height=\"20\"/>") << QByteArray() << QSize();
        QTest::newRow("nothing") << QByteArray() << QByteArray() << QSize();
    }
    // isValid must follow the format exactly: valid only when a format was found.
    void sizeComesFromTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.format, format);
        QCOMPARE(header.size, size);
        QCOMPARE(header.isValid(), !format.isEmpty());
    }

    // What a decoder takes: the pixels, at 8 bytes for 16-bit samples; a sequential JPEG at an
    // eighth of each side; a progressive one also its coefficients, 128 bytes a block. A PNG's
    // pixel data are its image data chunks only.
    void decoderNeedsFollowTheHeader_data()
    {
        // Bounds, not one value, since a decoder's overhead beyond the pixels is allowed to vary
        // within a range.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("leastBytes");
        QTest::addColumn<qint64>("mostBytes");
        // 100 x 50 pixels at 4 bytes each are 20000; at 16 bits a sample, 8 bytes each give 40000.
        QTest::newRow("PNG, 8-bit") << HostilePictures::png(QSize(100, 50)) << qint64(20000) << qint64(20000);
        QTest::newRow("PNG, 16-bit") << HostilePictures::png(QSize(100, 50), {}, true) << qint64(40000)
                                     << qint64(40000);
        QTest::newRow("GIF screen") << HostilePictures::gifScreen(QSize(5700, 5700)) << qint64(5700 * 5700 * 4)
                                    << qint64(5700 * 5700 * 4);
        // An eighth of each side of 8000 is 1000, so 1000 x 1000 pixels at 4 bytes, with up to 64
        // bytes a column of width as headroom.
        QTest::newRow("JPEG, baseline") << HostilePictures::jpegHeader(QSize(8000, 8000), false)
                                        << qint64(1000 * 1000 * 4) << qint64(1000 * 1000 * 4 + 8000 * 64);
        // 30000 / 8 gives 3750 blocks a side, each holding 128 bytes of coefficients, plus the
        // eighth-size pixels and the same per-column headroom.
        QTest::newRow("JPEG, progressive")
            << HostilePictures::jpegHeader(QSize(30000, 30000), true) << qint64(3750) * 3750 * 128
            << qint64(3750) * 3750 * 128 + 3750 * 3750 * 4 + 30000 * 64;
        // Must cost the same as the plain progressive row: the hidden small frame does not lower
        // the estimate.
        QTest::newRow("JPEG, progressive, behind a hidden baseline frame")
            << HostilePictures::jpegBehindHiddenFrame(QSize(30000, 30000), QSize(8, 8)) << qint64(3750) * 3750 * 128
            << qint64(3750) * 3750 * 128 + 3750 * 3750 * 4 + 30000 * 64;
    }
    void decoderNeedsFollowTheHeader()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, leastBytes);
        QFETCH(qint64, mostBytes);
        const PictureHeader header = PictureHeader::of(bytes);
        QVERIFY2(header.decoderBytes >= leastBytes && header.decoderBytes <= mostBytes,
            qPrintable(QString::number(header.decoderBytes)));
    }

    // A TIFF naming its width and length twice is measured as its decoder reads it (libtiff takes
    // the first and ignores the later), so one measured as 1 x 1 never decodes to far more.
    void tiffSizeNamedTwiceIsTheOneTheDecoderReads_data()
    {
        QTest::addColumn<QSize>("first");
        QTest::addColumn<QSize>("then");
        QTest::newRow("the larger first") << QSize(300, 200) << QSize(1, 1);
        QTest::newRow("the smaller first") << QSize(1, 1) << QSize(300, 200);
        QTest::newRow("width and length crossed") << QSize(3, 200) << QSize(300, 2);
    }
    // Qt's own TIFF decode sets the expected size, so the test fails if libtiff stops taking the
    // first entry.
    void tiffSizeNamedTwiceIsTheOneTheDecoderReads()
    {
        QFETCH(QSize, first);
        QFETCH(QSize, then);
        const QByteArray bytes = HostilePictures::tiffNamingSizeTwice(first, then);
        const QImage decoded = QImage::fromData(bytes, "tiff");
        QCOMPARE(decoded.size(), first);
        QCOMPARE(PictureHeader::of(bytes).size, decoded.size());
    }

    // Packed text makes the file more than 1000 bytes larger yet leaves the pixel data count
    // unchanged; a GIF has no such split, so its whole length counts.
    void pixelDataOfAPngAreItsImageDataChunks()
    {
        const QByteArray plain = HostilePictures::png(QSize(4, 4));
        const QByteArray withText = HostilePictures::pngWithPackedText(10, 100000);
        QVERIFY(withText.size() > plain.size() + 1000);
        QCOMPARE(PictureHeader::of(withText).pixelDataBytes, PictureHeader::of(plain).pixelDataBytes);
        QVERIFY(PictureHeader::of(plain).pixelDataBytes < 40);
        const QByteArray gif = HostilePictures::gifScreen(QSize(10, 10));
        QCOMPARE(PictureHeader::of(gif).pixelDataBytes, qint64(gif.size()));
    }

    // A JPEG is weighed by its scans and blocks, each scan a pass over every block; one decoded in
    // a single pass by its one scan.
    void scansOfAJpegAreCounted_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("scans");
        QTest::addColumn<qint64>("blocks");
        // 640 x 480 is 80 x 60 blocks of eight pixels; at 4:2:0 each of two colour components has
        // 40 x 30.
        QImage photo(640, 480, QImage::Format_RGB32);
        photo.fill(QColor(0x20, 0x60, 0xE0));
        QTest::newRow("baseline") << JpegPictures::encode(photo, false) << 1 << qint64(80 * 60 + 2 * 40 * 30);
        // 4:4:4 keeps full-size colour, so 44000 / 8 = 5500 blocks a side for each of three
        // components.
        QTest::newRow("baseline colour of 44000 x 44000, 4:4:4")
            << HostilePictures::jpegColourBaseline(QSize(44000, 44000), 0) << 1 << qint64(5500) * 5500 * 3;
        // libjpeg's own script: ten scans; 4:2:0, so 80 x 60 blocks of brightness, a quarter of it twice.
        QTest::newRow("progressive, written by libjpeg")
            << JpegPictures::encode(photo, false, true) << 10 << qint64(80 * 60 + 2 * 40 * 30);
        // Grey has a single component, so only the 80 x 60 brightness blocks and six scans.
        QTest::newRow("progressive grey, written by libjpeg")
            << JpegPictures::encode(photo, true, true) << 6 << qint64(80 * 60);
        // 4096 / 8 = 512 blocks a side; each empty scan still counts toward the 1000.
        QTest::newRow("a scan and 999 empty ones")
            << HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 999) << 1000 << qint64(512 * 512);
        // chopped(2) drops the header's closing two bytes so the appended bytes, which end the
        // picture themselves, follow its own scan; the two appended scans plus that one give 3,
        // over 8 x 8 blocks of a 64 x 64 picture.
        QTest::newRow("fill bytes, stuffing and restarts between scans")
            << HostilePictures::jpegHeader(QSize(64, 64), true).chopped(2)
                + QByteArray::fromHex("12ff00ffffffd334ffffda0008010100013f00ff00ffda0008010100013f00ffd9")
            << 3 << qint64(64);
        // The scan header lies inside a comment's body, so it is skipped with the comment and only
        // the header's one scan remains.
        QTest::newRow("a comment holding a scan header")
            << HostilePictures::jpegHeader(QSize(64, 64), true).chopped(2)
                + QByteArray::fromHex("fffe000cffda0008010100013f00ffd9")
            << 1 << qint64(64);
    }
    void scansOfAJpegAreCounted()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, scans);
        QFETCH(qint64, blocks);
        const PictureHeader header = PictureHeader::of(bytes);
        QVERIFY(header.isValid());
        QCOMPARE(header.scans, scans);
        QCOMPARE(header.blocks, blocks);
    }

    // A segment whose length is 0 or 1: libjpeg reads on right after the length of an application
    // segment, a comment or a number of lines, and stops with an error at a table's.
    void shortSegmentsAreCountedAsLibjpegReadsThem_data()
    {
        // Each segment sits between the first and second appended scans: 4 means all three
        // appended scans were counted after the header's own, 2 means reading stopped at the
        // segment, after one.
        QTest::addColumn<QByteArray>("segment");
        QTest::addColumn<int>("scans");
        QTest::newRow("APP0, length 1") << QByteArray::fromHex("ffe00001") << 4;
        QTest::newRow("APP1, length 0") << QByteArray::fromHex("ffe10000") << 4;
        QTest::newRow("APP15, length 1") << QByteArray::fromHex("ffef0001") << 4;
        QTest::newRow("comment, length 0") << QByteArray::fromHex("fffe0000") << 4;
        QTest::newRow("number of lines, length 1") << QByteArray::fromHex("ffdc0001") << 4;
        QTest::newRow("Huffman table, length 0") << QByteArray::fromHex("ffc40000") << 2;
        QTest::newRow("quantisation table, length 1") << QByteArray::fromHex("ffdb0001") << 2;
        QTest::newRow("restart interval, length 0") << QByteArray::fromHex("ffdd0000") << 2;
        QTest::newRow("scan, length 1") << QByteArray::fromHex("ffda0001") << 2;
    }
    void shortSegmentsAreCountedAsLibjpegReadsThem()
    {
        QFETCH(QByteArray, segment);
        QFETCH(int, scans);
        // One scan over a single component, appended three times around the segment under test.
        const QByteArray acScan = QByteArray::fromHex("ffda0008010100013f00");
        const QByteArray bytes = HostilePictures::jpegHeader(QSize(64, 64), true).chopped(2) + acScan + segment + acScan
            + acScan + "\xff\xd9";
        // Confirms libjpeg itself gives the expected count before PictureHeader is held to it.
        QCOMPARE(JpegPictures::scansLibjpegReads(bytes), scans);
        QCOMPARE(PictureHeader::of(bytes).scans, scans);
    }
};

// Runs without a GUI application; the pictures are only encoded, decoded and measured in memory.
QTEST_GUILESS_MAIN(PictureHeaderTest)
#include "tst_PictureHeader.moc"
