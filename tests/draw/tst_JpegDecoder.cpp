#include "draw/JpegDecoder.h"
#include "draw/PictureDecoder.h"
#include "draw/PictureRefusal.h"

#include "HostilePictures.h"
#include "JpegPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QTest>

// JPEG pictures decode through libjpeg as users saw them through Qt's JPEG reader before: in
// their colours (grey, YCbCr, Adobe's inverted CMYK and YCCK), scaled to exactly the size asked
// for, turned as their Exif orientation says. And a decode does no more work than its bounds
// allow, and none once it is asked to stop.
class JpegDecoderTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMostBytes = qint64(256) << 20;

    // A picture whose corners differ, so any turn or mirror shows.
    static QImage cornered(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        QPainter painter(&image);
        painter.fillRect(QRect(QPoint(0, 0), size / 4), QColor(0xF0, 0x30, 0x20));
        painter.fillRect(QRect(QPoint(size.width() * 3 / 4, 0), size / 4), QColor(0x30, 0xE0, 0x40));
        return image;
    }

    static QImage qtReads(const QByteArray &bytes, QSize scaledSize, bool autoTransform)
    {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "jpeg");
        reader.setAutoTransform(autoTransform);
        if (scaledSize.isValid()) {
            reader.setScaledSize(scaledSize);
            reader.setQuality(100);
        }
        return reader.read();
    }

    // A decode to scaledSize (the picture's own size when not valid), with libjpeg's own bound
    // for its buffers.
    static JpegDecoder::Job job(QSize scaledSize, std::function<bool()> stopped = {}, bool autoTransform = false)
    {
        JpegDecoder::Job job;
        job.scaledSize = scaledSize;
        job.autoTransform = autoTransform;
        job.mostImageBytes = kMostBytes;
        job.stopped = std::move(stopped);
        return job;
    }

    static std::optional<QImage> decoded(const QByteArray &bytes, QSize scaledSize = {}, bool autoTransform = false)
    {
        return JpegDecoder::decode(bytes, job(scaledSize, {}, autoTransform));
    }

    static bool near(QColor a, QColor b)
    {
        return qAbs(a.red() - b.red()) <= 6 && qAbs(a.green() - b.green()) <= 6 && qAbs(a.blue() - b.blue()) <= 6;
    }

private slots:
    void coloursAreThoseOtherReadersShow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QColor>("colour");
        QImage blue(48, 32, QImage::Format_RGB32);
        blue.fill(QColor(0x20, 0x60, 0xE0));
        QImage grey(48, 32, QImage::Format_RGB32);
        grey.fill(QColor(0x80, 0x80, 0x80));
        QTest::newRow("grey") << JpegPictures::encode(grey, true) << QImage::Format_Grayscale8
                              << QColor(0x80, 0x80, 0x80);
        QTest::newRow("YCbCr") << JpegPictures::encode(blue, false) << QImage::Format_RGB32 << QColor(0x20, 0x60, 0xE0);
        QTest::newRow("YCbCr, progressive")
            << JpegPictures::encode(blue, false, true) << QImage::Format_RGB32 << QColor(0x20, 0x60, 0xE0);
        // Inverted: 0x80 of 0xFF "no black" halves each of the others.
        QTest::newRow("CMYK") << JpegPictures::cmyk(QSize(48, 32), { 0x40, 0xC0, 0xFF, 0x80 }, false)
                              << QImage::Format_RGB32 << QColor(0x20, 0x60, 0x80);
        QTest::newRow("YCCK") << JpegPictures::cmyk(QSize(48, 32), { 0x40, 0xC0, 0xFF, 0x80 }, true)
                              << QImage::Format_RGB32 << QColor(0x20, 0x60, 0x80);
    }
    void coloursAreThoseOtherReadersShow()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QImage::Format, format);
        QFETCH(QColor, colour);
        const std::optional<QImage> image = decoded(bytes);
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(48, 32));
        QCOMPARE(image->format(), format);
        QVERIFY2(near(image->pixelColor(24, 16), colour), qPrintable(image->pixelColor(24, 16).name()));
        QCOMPARE(*image, qtReads(bytes, {}, false));
    }

    // Scaled by libjpeg to at least the size asked for, then smoothly to exactly it.
    void scaledToExactlyTheSizeAskedFor_data()
    {
        QTest::addColumn<QSize>("scaledSize");
        QTest::newRow("a sixth") << QSize(107, 80);
        QTest::newRow("a quarter, out of proportion") << QSize(160, 100);
        QTest::newRow("its own size") << QSize(640, 480);
        QTest::newRow("larger") << QSize(700, 525);
    }
    void scaledToExactlyTheSizeAskedFor()
    {
        QFETCH(QSize, scaledSize);
        const QByteArray bytes = JpegPictures::encode(cornered(QSize(640, 480)), false);
        const std::optional<QImage> image = decoded(bytes, scaledSize);
        QVERIFY(image);
        QCOMPARE(image->size(), scaledSize);
        QVERIFY(near(image->pixelColor(2, 2), QColor(0xF0, 0x30, 0x20)));
        QCOMPARE(*image, qtReads(bytes, scaledSize, false));
    }

    void exifOrientationTurnsThePicture_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("redCorner");
        QTest::newRow("1, as stored") << 1 << QSize(64, 32) << QPoint(0, 0);
        QTest::newRow("2, mirrored") << 2 << QSize(64, 32) << QPoint(63, 0);
        QTest::newRow("3, half round") << 3 << QSize(64, 32) << QPoint(63, 31);
        QTest::newRow("4, upside down") << 4 << QSize(64, 32) << QPoint(0, 31);
        QTest::newRow("5, transposed") << 5 << QSize(32, 64) << QPoint(0, 0);
        QTest::newRow("6, a quarter clockwise") << 6 << QSize(32, 64) << QPoint(31, 0);
        QTest::newRow("7, transversed") << 7 << QSize(32, 64) << QPoint(31, 63);
        QTest::newRow("8, a quarter anticlockwise") << 8 << QSize(32, 64) << QPoint(0, 63);
    }
    void exifOrientationTurnsThePicture()
    {
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        QFETCH(QPoint, redCorner);
        const QByteArray bytes
            = JpegPictures::withExifOrientation(JpegPictures::encode(cornered(QSize(64, 32)), false), orientation);
        const std::optional<QImage> turned = decoded(bytes, {}, true);
        QVERIFY(turned);
        QCOMPARE(turned->size(), size);
        QVERIFY2(near(turned->pixelColor(redCorner), QColor(0xF0, 0x30, 0x20)),
            qPrintable(turned->pixelColor(redCorner).name()));
        QCOMPARE(*turned, qtReads(bytes, {}, true));
        QCOMPARE(decoded(bytes, {}, false)->size(), QSize(64, 32)); // only when asked
    }

    // A thousand scans without data over 4096 x 4096: libjpeg reads rows of blocks only up to the
    // bound, whatever the header said, then the decode ends.
    void workEndsAtTheBound()
    {
        const QByteArray bytes = HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 999);
        constexpr qint64 blocks = 512 * 512;
        constexpr qint64 rowsPerScan = 512;
        qint64 rows = 0;
        QString error;
        const auto image = JpegDecoder::decode(bytes, job({}, [&] { return ++rows < 0; }), &error);
        QVERIFY(!image);
        QVERIFY2(error.contains(QStringLiteral("scans")), qPrintable(error));
        const qint64 scansWithinBound = JpegDecoder::kMostBlockScans / blocks;
        QVERIFY2(rows <= (scansWithinBound + 1) * rowsPerScan, qPrintable(QString::number(rows)));

        // As many scans as the bound allows decode whole.
        const auto within = decoded(HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), int(scansWithinBound) - 1));
        QVERIFY(within);
        QCOMPARE(within->size(), QSize(4096, 4096));
    }

    // Asked to stop, a decode ends right there: no row of blocks is read or written after it.
    void aStoppedDecodeEndsAtOnce_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("checksBeforeTheStop");
        QImage photo = cornered(QSize(512, 512));
        QTest::newRow("progressive, while reading its scans") << JpegPictures::encode(photo, false, true) << 100;
        QTest::newRow("progressive, while writing rows") << JpegPictures::encode(photo, false, true) << 400;
        QTest::newRow("baseline") << JpegPictures::encode(photo, false) << 100;
    }
    void aStoppedDecodeEndsAtOnce()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, checksBeforeTheStop);
        int checks = 0;
        QString error;
        const auto image = JpegDecoder::decode(bytes, job({}, [&] { return ++checks > checksBeforeTheStop; }), &error);
        QVERIFY(!image);
        QCOMPARE(checks, checksBeforeTheStop + 1);
        QCOMPARE(error, QStringLiteral("The application is quitting."));
    }

    // The memory libjpeg's own buffers may take is held as well.
    void memoryBeyondTheBoundIsRefused()
    {
        const QByteArray bytes = HostilePictures::jpegHeader(QSize(4096, 4096), true);
        QString error;
        JpegDecoder::Job scaled = job(QSize(512, 512));
        scaled.mostBufferBytes = 8 << 20;
        QVERIFY(!JpegDecoder::decode(bytes, scaled, &error));
        QVERIFY(!error.isEmpty());
        scaled.mostBufferBytes = 64 << 20;
        QVERIFY(JpegDecoder::decode(bytes, scaled));
    }

    // libjpeg's buffers are weighed against a bound of their own, not Qt's limit for a decoded
    // image: a progressive picture whose coefficients (with its decoded eighth and rows) stay
    // within it is decoded, one more row of blocks across and down is not. Trailing bytes give
    // them bytes enough for their memory.
    void coefficientMemoryHasABoundOfItsOwn_data()
    {
        QTest::addColumn<int>("blocksAcross");
        QTest::addColumn<bool>("affordable");
        // 1746 x 1746 blocks take 132 bytes each, 16 bytes each pixel across: 402,627,600 bytes.
        QTest::newRow("within") << 1746 << true;
        QTest::newRow("one past") << 1747 << false;
    }
    void coefficientMemoryHasABoundOfItsOwn()
    {
        QFETCH(int, blocksAcross);
        QFETCH(bool, affordable);
        const QSize size(blocksAcross * 8, blocksAcross * 8);
        const PictureHeader header
            = PictureHeader::of(HostilePictures::jpegHeader(size, true) + QByteArray(100000, '\0'));
        QVERIFY((header.decoderBytes <= JpegDecoder::kMostBytes) == affordable);
        QCOMPARE(PictureDecoder::affordable(header), affordable);
    }

    // A picture of one scan costs a pass over its blocks like every scan of a progressive one:
    // one of 44000 x 44000 in colour (90 million blocks) is refused before a row is read.
    void aOneScanPictureIsBoundedByItsBlocks()
    {
        const QByteArray bytes = HostilePictures::jpegColourBaseline(QSize(44000, 44000), 0);
        int checks = 0;
        QString error;
        const auto image = JpegDecoder::decode(bytes, job(QSize(200, 200), [&] { return ++checks < 0; }), &error);
        QVERIFY(!image);
        QCOMPARE(error, PictureRefusal::tooMuchWork(1, QSize(44000, 44000)));
        QVERIFY2(error.contains(QStringLiteral("(one scan of 44000 × 44000 pixels)")), qPrintable(error));
        QCOMPARE(checks, 1);
        QCOMPARE(PictureDecoder::decode(bytes, { QSize(200, 200), false }, &error), std::nullopt);
        QCOMPARE(error, PictureRefusal::tooMuchWork(1, QSize(44000, 44000)));
    }

    // Arithmetic-coded pictures (which costs several times the work of Huffman coding a block)
    // are refused with that reason, before libjpeg reads any of their blocks.
    void arithmeticCodingIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("progressive, as libjpeg writes it") << JpegPictures::arithmetic(cornered(QSize(64, 48)));
        QTest::newRow("progressive, a restart at every block, 500 scans")
            << HostilePictures::jpegArithmeticRestartingEveryBlock(QSize(2048, 2048), 499);
    }
    void arithmeticCodingIsRefused()
    {
        QFETCH(QByteArray, bytes);
        int checks = 0;
        QString error;
        QVERIFY(!JpegDecoder::decode(bytes, job({}, [&] { return ++checks < 0; }), &error));
        QCOMPARE(error, PictureRefusal::arithmeticCoding());
        QCOMPARE(checks, 0);
        QCOMPARE(PictureDecoder::decode(bytes, { QSize(64, 48), false }, &error), std::nullopt);
        QCOMPARE(error, PictureRefusal::arithmeticCoding());
    }
};

QTEST_GUILESS_MAIN(JpegDecoderTest)
#include "tst_JpegDecoder.moc"
