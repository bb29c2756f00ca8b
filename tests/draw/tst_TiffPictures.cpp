#include "draw/PictureDecoder.h"
#include "draw/TiffLayout.h"

#include "TiffPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <tiffio.h>

// TIFF pictures are weighed by libtiff itself before Qt's reader decodes them: a TIFF whose
// samples would cost libtiff gigabytes of strips and minutes of inflating, from a few KiB, is
// refused at once, and the TIFFs scanners and photo programs write decode as Qt reads them.
class TiffPicturesTest : public QObject
{
    Q_OBJECT

    static QImage qtReads(const QByteArray &bytes)
    {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "tiff");
        return reader.read();
    }

private slots:
    void ordinaryTiffsDecodeAsQtReadsThem_data()
    {
        using K = TiffPictures::Kind;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QColor>("field");
        const QSize size(70, 45);
        const QColor blue(0x20, 0x60, 0xE0);
        const QColor grey(0xC0, 0xC0, 0xC0);
        struct Row
        {
            const char *name;
            TiffPictures::Layout layout;
            QColor field;
        };
        const Row rows[] = {
            { "bilevel scan, uncompressed", { K::bilevel, COMPRESSION_NONE }, Qt::white },
            { "bilevel scan, PackBits", { K::bilevel, COMPRESSION_PACKBITS }, Qt::white },
            { "grey, LZW", { K::grey8, COMPRESSION_LZW }, grey },
            { "grey, 16-bit, Deflate", { K::grey16, COMPRESSION_ADOBE_DEFLATE }, grey },
            { "palette, PackBits", { K::palette8, COMPRESSION_PACKBITS }, blue },
            { "RGB, uncompressed", { K::rgb8, COMPRESSION_NONE }, blue },
            { "RGB, uncompressed, one strip", { K::rgb8, COMPRESSION_NONE, false, 0xFFFFFFFF }, blue },
            { "RGB, LZW, big-endian", { K::rgb8, COMPRESSION_LZW, false, 8, true }, blue },
            { "RGB, Deflate, tiled", { K::rgb8, COMPRESSION_ADOBE_DEFLATE, true }, blue },
            { "RGBA, LZW", { K::rgba8, COMPRESSION_LZW }, blue },
            { "RGB, 16-bit, Deflate", { K::rgb16, COMPRESSION_ADOBE_DEFLATE }, blue },
            { "RGBA, 16-bit, LZW, tiled", { K::rgba16, COMPRESSION_LZW, true }, blue },
            // Ink C0 80 00 with 20 of black: each of red, green, blue is what C, M, Y leave of what K leaves.
            { "CMYK, LZW", { K::cmyk8, COMPRESSION_LZW }, QColor(0x37, 0x6F, 0xDF) },
        };
        for (const Row &row : rows)
            QTest::newRow(row.name) << TiffPictures::written(size, row.layout) << row.field;
    }
    void ordinaryTiffsDecodeAsQtReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QColor, field);
        QVERIFY(!bytes.isEmpty());
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.size, QSize(70, 45));
        QVERIFY(PictureDecoder::affordable(header));
        QString error;
        const std::optional<QImage> image = PictureDecoder::decode(bytes, {}, &error);
        QVERIFY2(image, qPrintable(error));
        QCOMPARE(*image, qtReads(bytes));
        const QColor seen = image->pixelColor(60, 40);
        QVERIFY2(qAbs(seen.red() - field.red()) <= 1 && qAbs(seen.green() - field.green()) <= 1
                && qAbs(seen.blue() - field.blue()) <= 1,
            qPrintable(seen.name()));
        QVERIFY(image->pixelColor(2, 2) != seen); // the square in the top left quarter
    }

    // A TIFF takes the picture Qt decodes it into (4 bytes a pixel, 8 for 16-bit samples), a
    // strip or tile as libtiff decodes it and its largest strip or tile as stored; its work is
    // what libtiff decodes over all of them, and what it reads for them: every strip's stored
    // bytes, again for each strip that names the same ones.
    void weighedByWhatLibtiffDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("decoderBytes");
        QTest::addColumn<qint64>("decodedBytes");
        QTest::addColumn<qint64>("storedBytes");
        qint64 stream = 0;
        QByteArray bytes = TiffPictures::manySamples(QSize(300, 200), 3, 8, &stream);
        QTest::newRow("RGB, 8 rows a strip")
            << bytes << qint64(300 * 200 * 4 + 300 * 3 * 8) + stream << qint64(25 * 300 * 3 * 8) << 25 * stream;
        TiffPictures::Layout tiled { TiffPictures::Kind::rgba16, COMPRESSION_NONE, true };
        QTest::newRow("16-bit RGBA, tiles of 16 x 16")
            << TiffPictures::written(QSize(70, 45), tiled) << qint64(70 * 45 * 8 + 2 * 16 * 16 * 8)
            << qint64(5 * 3 * 16 * 16 * 8) << qint64(5 * 3 * 16 * 16 * 8);
        bytes = TiffPictures::manySamples(QSize(1000, 1000), 65535, 1, &stream);
        QTest::newRow("65,535 samples a pixel, a strip a row")
            << bytes << qint64(1000 * 1000 * 4 + 1000 * 65535) + stream << qint64(1000) * 1000 * 65535 << 1000 * stream;
        bytes = TiffPictures::manySamples(QSize(1400, 1400), 100, 0xFFFFFFFF, &stream);
        QTest::newRow("rows a strip past the picture's rows")
            << bytes << qint64(1400 * 1400 * 4 + 1400 * 1400 * 100) + stream << qint64(1400 * 1400 * 100) << stream;
    }
    void weighedByWhatLibtiffDecodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, decoderBytes);
        QFETCH(qint64, decodedBytes);
        QFETCH(qint64, storedBytes);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.decoderBytes, decoderBytes);
        QCOMPARE(header.decodedBytes, decodedBytes);
        QCOMPARE(header.storedBytes, storedBytes);
    }

    // Each a few KiB from one small Deflate stream: rows of 65,535 samples a pixel (65 MB a row,
    // read a strip a row: 65 GB of inflating; or 262 MB a row, past any buffer), and a strip
    // said to hold more rows than the picture has, which libtiff reads as one strip of all of
    // them (196 MB).
    void tiffsCostlyToLibtiffAreRefusedBeforeDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("65,535 samples a pixel, a strip a row")
            << TiffPictures::manySamples(QSize(1000, 1000), 65535, 1) << QStringLiteral("MB of samples");
        QTest::newRow("65,535 samples a pixel, wide rows")
            << TiffPictures::manySamples(QSize(4000, 500), 65535, 1) << QStringLiteral("MB of samples");
        QTest::newRow("rows a strip past the picture's rows")
            << TiffPictures::manySamples(QSize(1400, 1400), 100, 0xFFFFFFFF) << QStringLiteral("too large");
    }
    void tiffsCostlyToLibtiffAreRefusedBeforeDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QVERIFY(bytes.size() < 300000);
        const PictureHeader header = PictureHeader::of(bytes);
        QVERIFY(header.isValid());
        QVERIFY(!PictureDecoder::affordable(header));
        QVERIFY(!PictureDecoder::size(bytes).isValid());
        QString error;
        QVERIFY(!PictureDecoder::decode(bytes, {}, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
    }

    // The work bound is held to the byte: 512 rows of 1 MiB of samples pass, one more byte a
    // row does not.
    void decodedBytesAreHeldToTheBound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("affordable");
        QTest::newRow("at the bound") << TiffPictures::manySamples(QSize(1024, 512), 1024, 1) << true;
        QTest::newRow("a byte a row past it") << TiffPictures::manySamples(QSize(17, 512), 61681, 1) << false;
    }
    void decodedBytesAreHeldToTheBound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, affordable);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.decodedBytes - TiffLayout::kMostDecodedBytes, affordable ? 0 : 512);
        QCOMPARE(PictureDecoder::affordable(header), affordable);
    }

    // libtiff reads each strip's stored bytes whole, however many strips name the same ones: a
    // TIFF of 1 MiB whose strips all name it reads it once for each, within 512 MiB over all its
    // strips (a TIFF of 5.2 MB made libtiff read 520,000 MiB so, for 26.5 s).
    void stripsNamingTheSameBytesAreReadForEach_data()
    {
        QTest::addColumn<quint32>("strips");
        QTest::addColumn<bool>("affordable");
        QTest::newRow("512 strips of the same MiB, at the bound") << quint32(512) << true;
        QTest::newRow("513 strips of the same MiB") << quint32(513) << false;
        QTest::newRow("600 strips of the same MiB") << quint32(600) << false;
    }
    void stripsNamingTheSameBytesAreReadForEach()
    {
        QFETCH(quint32, strips);
        QFETCH(bool, affordable);
        const QByteArray bytes = TiffPictures::stripsNamingTheSameBytes(strips, qint64(1) << 20);
        QVERIFY(bytes.size() < (qint64(1) << 20) + 8 * 1024);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.size, QSize(16, int(strips)));
        QCOMPARE(PictureDecoder::affordable(header), affordable);
        QCOMPARE(header.storedBytes, qint64(strips) << 20);
        QString error;
        const std::optional<QImage> image = PictureDecoder::decode(bytes, {}, &error);
        QCOMPARE(bool(image), affordable);
        if (affordable)
            QCOMPARE(image->pixelColor(8, int(strips) - 1), QColor(Qt::black));
        else
            QVERIFY2(error.contains(QStringLiteral("MB of strips to read")), qPrintable(error));
    }

    // A TIFF's strip count is known from its directory before libtiff loads the strips' offsets
    // and byte counts (six million of them, 24 MB, took 1.5 s to load): past the count the work
    // bound allows (512 MiB at 1 KiB a strip) the picture is refused without loading them. Its
    // size is still known even when those offsets lie past the file's end, which libtiff finds
    // only when it loads them.
    void tiffsOfTooManyStripsAreRefusedBeforeLoadingThem_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("strips");
        QTest::addColumn<QString>("reason");
        const int most = int(TiffLayout::kMostChunks);
        QTest::newRow("at the bound") << TiffPictures::manyStrips(most) << most << QString();
        QTest::newRow("a strip past the bound")
            << TiffPictures::manyStrips(most + 1) << most + 1 << QStringLiteral("524289 strips");
        QTest::newRow("six million strips")
            << TiffPictures::manyStrips(6000000) << 6000000 << QStringLiteral("6000000 strips");
        QTest::newRow("six million strips, their offsets past the file's end")
            << TiffPictures::manyStrips(6000000, true) << 6000000 << QStringLiteral("6000000 strips");
    }
    void tiffsOfTooManyStripsAreRefusedBeforeLoadingThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, strips);
        QFETCH(QString, reason);
        const PictureHeader header = PictureHeader::of(bytes);
        QVERIFY(header.isValid());
        QCOMPARE(header.size, QSize(4, strips));
        QCOMPARE(PictureDecoder::affordable(header), reason.isEmpty());
        if (!reason.isEmpty()) {
            QVERIFY(!PictureDecoder::size(bytes).isValid());
            QString error;
            QVERIFY(!PictureDecoder::decode(bytes, {}, &error));
            QVERIFY2(error.contains(reason), qPrintable(error));
        }
        QCOMPARE(header.chunks, strips);
        // Within the bound every strip's byte count is read; past it, none.
        QCOMPARE(header.storedBytes, reason.isEmpty() ? qint64(4) * strips : 0);
    }

    // The same layouts with few enough samples are pictures like any other.
    void fewSamplesOfTheSameLayoutDecode()
    {
        const QByteArray bytes = TiffPictures::manySamples(QSize(300, 200), 3, 1);
        QVERIFY(PictureDecoder::affordable(PictureHeader::of(bytes)));
        const std::optional<QImage> image = PictureDecoder::decode(bytes, {});
        QVERIFY(image);
        QCOMPARE(image->size(), QSize(300, 200));
        QCOMPARE(image->pixelColor(150, 100), QColor(Qt::black));
    }
};

QTEST_GUILESS_MAIN(TiffPicturesTest)
#include "tst_TiffPictures.moc"
