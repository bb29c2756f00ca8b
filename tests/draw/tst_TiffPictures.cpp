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

    // A TIFF takes the picture Qt decodes it into (4 bytes a pixel, 8 for 16-bit samples) and a
    // strip or tile as libtiff decodes it; its work is what libtiff decodes over all of them.
    void weighedByWhatLibtiffDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("decoderBytes");
        QTest::addColumn<qint64>("decodedBytes");
        QTest::newRow("RGB, 8 rows a strip") << TiffPictures::manySamples(QSize(300, 200), 3, 8)
                                             << qint64(300 * 200 * 4 + 300 * 3 * 8) << qint64(25 * 300 * 3 * 8);
        TiffPictures::Layout tiled { TiffPictures::Kind::rgba16, COMPRESSION_LZW, true };
        QTest::newRow("16-bit RGBA, tiles of 16 x 16") << TiffPictures::written(QSize(70, 45),
            tiled) << qint64(70 * 45 * 8 + 16 * 16 * 8) << qint64(5 * 3 * 16 * 16 * 8);
        QTest::newRow("65,535 samples a pixel, a strip a row") << TiffPictures::manySamples(QSize(1000, 1000), 65535,
            1) << qint64(1000 * 1000 * 4 + 1000 * 65535) << qint64(1000) * 1000 * 65535;
        QTest::newRow("rows a strip past the picture's rows")
            << TiffPictures::manySamples(QSize(1400, 1400), 100, 0xFFFFFFFF)
            << qint64(1400 * 1400 * 4 + 1400 * 1400 * 100) << qint64(1400 * 1400 * 100);
    }
    void weighedByWhatLibtiffDecodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, decoderBytes);
        QFETCH(qint64, decodedBytes);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.decoderBytes, decoderBytes);
        QCOMPARE(header.decodedBytes, decodedBytes);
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
