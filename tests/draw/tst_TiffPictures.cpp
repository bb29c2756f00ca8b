#include "draw/JpegDecoder.h"
#include "draw/PictureDecoder.h"
#include "draw/PictureRefusal.h"
#include "draw/TiffJpegDecoder.h"
#include "draw/TiffJpegStrips.h"
#include "draw/TiffLayout.h"

#include "HostilePictures.h"
#include "JpegPictures.h"
#include "TiffPictures.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>

#include <tiffio.h>

Q_DECLARE_METATYPE(PictureDecoder::Request)

// TIFF pictures are weighed by libtiff itself before Qt's reader decodes them: a TIFF whose
// samples would cost libtiff gigabytes of strips and minutes of inflating, from a few KiB, is
// refused at once, and the TIFFs scanners and photo programs write decode as Qt reads them.
class TiffPicturesTest : public QObject
{
    Q_OBJECT

    static QImage qtReads(const QByteArray &bytes, const PictureDecoder::Request &request = {})
    {
        QByteArray data = bytes;
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "tiff");
        reader.setAutoTransform(request.autoTransform);
        if (request.scaledSize.isValid()) {
            reader.setScaledSize(request.scaledSize);
            reader.setQuality(100);
        }
        return reader.read();
    }

    // A picture of size whose rows go from black to white and back, for strips of JPEG.
    static QImage shaded(QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, qRgb(x * 255 / size.width(), y * 255 / size.height(), (x ^ y) & 0xff));
        return image;
    }

    // A picture whose header reads but whose weight is refused: its decode says why without
    // decoding. Refused by its directory, it has no size; refused by its strips, which only the
    // decode weighs, it has its directory's size until it is decoded.
    static void refusedBeforeDecoding(const QByteArray &bytes, const QString &reason, bool byStrips = false)
    {
        const PictureHeader header = PictureHeader::of(bytes);
        QVERIFY(header.isValid());
        QVERIFY(!PictureDecoder::affordable(header));
        QCOMPARE(PictureDecoder::size(bytes), byStrips ? header.size : QSize());
        QString error;
        QVERIFY(!PictureDecoder::decode(bytes, {}, &error));
        QVERIFY2(error.contains(reason), qPrintable(error));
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
        QCOMPARE(PictureDecoder::size(bytes), QSize(70, 45));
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

    // A TIFF takes the picture Qt decodes it into (4 bytes a pixel, 8 for 16-bit samples), and
    // beside it a strip or tile as libtiff decodes it and its largest strip or tile as stored;
    // its work is what libtiff decodes over all of them, and what it reads for them: every
    // strip's stored bytes, again for each strip that names the same ones.
    void weighedByWhatLibtiffDecodes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qint64>("decoderBytes");
        QTest::addColumn<qint64>("chunkBytes");
        QTest::addColumn<qint64>("largestStoredChunk");
        QTest::addColumn<qint64>("decodedBytes");
        QTest::addColumn<qint64>("storedBytes");
        qint64 stream = 0;
        QByteArray bytes = TiffPictures::manySamples(QSize(300, 200), 3, 8, &stream);
        QTest::newRow("RGB, 8 rows a strip") << bytes << qint64(300 * 200 * 4) << qint64(300 * 3 * 8) << stream
                                             << qint64(25 * 300 * 3 * 8) << 25 * stream;
        TiffPictures::Layout tiled { TiffPictures::Kind::rgba16, COMPRESSION_NONE, true };
        QTest::newRow("16-bit RGBA, tiles of 16 x 16")
            << TiffPictures::written(QSize(70, 45), tiled) << qint64(70 * 45 * 8) << qint64(16 * 16 * 8)
            << qint64(16 * 16 * 8) << qint64(5 * 3 * 16 * 16 * 8) << qint64(5 * 3 * 16 * 16 * 8);
        bytes = TiffPictures::manySamples(QSize(1000, 1000), 65535, 1, &stream);
        QTest::newRow("65,535 samples a pixel, a strip a row")
            << bytes << qint64(1000 * 1000 * 4) << qint64(1000 * 65535) << stream << qint64(1000) * 1000 * 65535
            << 1000 * stream;
        bytes = TiffPictures::manySamples(QSize(1400, 1400), 100, 0xFFFFFFFF, &stream);
        QTest::newRow("rows a strip past the picture's rows")
            << bytes << qint64(1400 * 1400 * 4) << qint64(1400 * 1400 * 100) << stream << qint64(1400 * 1400 * 100)
            << stream;
    }
    void weighedByWhatLibtiffDecodes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(qint64, decoderBytes);
        QFETCH(qint64, chunkBytes);
        QFETCH(qint64, largestStoredChunk);
        QFETCH(qint64, decodedBytes);
        QFETCH(qint64, storedBytes);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.decoderBytes, decoderBytes);
        QCOMPARE(header.chunkBytes, chunkBytes);
        QCOMPARE(header.largestStoredChunk, largestStoredChunk);
        QCOMPARE(header.decodedBytes, decodedBytes);
        QCOMPARE(header.storedBytes, storedBytes);
    }

    // Qt's allocation limit holds the picture it allocates; libtiff's strip beside it has bounds
    // of its own. So a picture stored as one strip (as scanners and some imaging programs write
    // one) draws as the same picture in many strips does, as Qt's reader draws it, though with
    // its strip decoded and as stored beside it each took more than Qt's limit.
    void picturesOfOneStripDrawAsQtDrawsThem_data()
    {
        using K = TiffPictures::Kind;
        QTest::addColumn<QByteArray>("bytes");
        constexpr quint32 oneStrip = 0xFFFFFFFF;
        // 18 megapixels whose top rows hold grain, so their one strip stores 15 to 20 MB, as a
        // photo's does (one of 4900 x 3675 in 11.4 MB was refused).
        const QSize photo(4900, 3675);
        constexpr int grain = 1000;
        struct Row
        {
            const char *name;
            QSize size;
            TiffPictures::Layout layout;
        };
        const Row rows[] = {
            { "RGB, 18 megapixels, LZW", photo, { K::rgb8, COMPRESSION_LZW, false, oneStrip, false, grain } },
            { "RGB, 18 megapixels, Deflate", photo,
                { K::rgb8, COMPRESSION_ADOBE_DEFLATE, false, oneStrip, false, grain } },
            { "RGBA, 18 megapixels, LZW", photo, { K::rgba8, COMPRESSION_LZW, false, oneStrip } },
            { "CMYK, 18 megapixels, LZW", photo, { K::cmyk8, COMPRESSION_LZW, false, oneStrip } },
            { "grey, 30 megapixels, LZW", QSize(6000, 5000), { K::grey8, COMPRESSION_LZW, false, oneStrip } },
            { "palette, 30 megapixels, PackBits", QSize(6000, 5000),
                { K::palette8, COMPRESSION_PACKBITS, false, oneStrip } },
            { "grey, 16-bit, 16 megapixels, Deflate", QSize(4000, 4000),
                { K::grey16, COMPRESSION_ADOBE_DEFLATE, false, oneStrip } },
            { "RGB, 16-bit, 12 megapixels, Deflate", QSize(4000, 3000),
                { K::rgb16, COMPRESSION_ADOBE_DEFLATE, false, oneStrip } },
            { "RGBA, 16-bit, 10 megapixels, LZW", QSize(3500, 3000), { K::rgba16, COMPRESSION_LZW, false, oneStrip } },
        };
        for (const Row &row : rows)
            QTest::newRow(row.name) << TiffPictures::written(row.size, row.layout);
    }
    void picturesOfOneStripDrawAsQtDrawsThem()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!bytes.isEmpty());
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.chunks, qint64(1));
        const qint64 qtLimit = qint64(QImageReader::allocationLimit()) << 20;
        QVERIFY(header.decoderBytes <= qtLimit);
        QVERIFY(header.decoderBytes + header.chunkBytes + header.largestStoredChunk > qtLimit);
        QVERIFY(PictureDecoder::affordable(header));
        QString error;
        const std::optional<QImage> image = PictureDecoder::decode(bytes, {}, &error);
        QVERIFY2(image, qPrintable(error));
        const QImage expected = qtReads(bytes);
        QVERIFY(!expected.isNull());
        QCOMPARE(image->format(), expected.format());
        QCOMPARE(*image, expected);
    }

    // libtiff's strip is held to bounds of its own: one strip of 160 MiB decoded passes, however
    // small the picture it holds; a strip a column wider, of samples no picture's colours and
    // alpha come to, is refused before decoding.
    void stripsAreHeldToTheirOwnBound_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("affordable");
        QTest::newRow("at the bound") << QSize(1024, 1024) << true;
        QTest::newRow("a column past it") << QSize(1025, 1024) << false;
    }
    void stripsAreHeldToTheirOwnBound()
    {
        QFETCH(QSize, size);
        QFETCH(bool, affordable);
        const QByteArray bytes = TiffPictures::manySamples(size, 160, 0xFFFFFFFF);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.chunkBytes - TiffLayout::kMostChunkBytes, affordable ? 0 : 1024 * 160);
        QCOMPARE(PictureDecoder::affordable(header), affordable);
        if (!affordable)
            refusedBeforeDecoding(bytes, QStringLiteral("too large"));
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
        refusedBeforeDecoding(bytes, reason);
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
    // strips (a TIFF of 5.2 MB made libtiff read 520,000 MiB so, for 26.5 s). The strips are
    // weighed when the picture decodes: its size comes from its directory alone.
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
        QCOMPARE(PictureDecoder::size(bytes), QSize(16, int(strips)));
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

    // TIFFs whose strips or tiles are JPEG pictures, as libtiff's own codec writes them, decode
    // through libjpeg to exactly what Qt's reader (through libtiff's codec) shows.
    void jpegTiffsDecodeAsQtReadsThem_data()
    {
        using K = TiffPictures::Kind;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<PictureDecoder::Request>("request");
        const QSize size(150, 75);
        const PictureDecoder::Request whole;
        QTest::newRow("YCbCr 4:2:0, strips") << TiffPictures::jpegCompressed(size, { K::rgb8, true, 16 }) << whole;
        QTest::newRow("YCbCr 4:2:0, one strip")
            << TiffPictures::jpegCompressed(size, { K::rgb8, true, 0xFFFFFFFF }) << whole;
        QTest::newRow("YCbCr 4:2:0, tiles") << TiffPictures::jpegCompressed(size, { K::rgb8, true, 0, 64 }) << whole;
        QTest::newRow("RGB, strips") << TiffPictures::jpegCompressed(size, { K::rgb8, false, 8 }) << whole;
        QTest::newRow("grey, strips") << TiffPictures::jpegCompressed(size, { K::grey8, false, 24 }) << whole;
        QTest::newRow("grey, tiles") << TiffPictures::jpegCompressed(size, { K::grey8, false, 0, 32 }) << whole;
        QTest::newRow("CMYK, strips") << TiffPictures::jpegCompressed(size, { K::cmyk8, false, 8 }) << whole;
        // RGB with alpha as image programs write a picture with transparency: its alpha
        // unassociated, the four samples stored as they are.
        QTest::newRow("RGB with alpha, strips") << TiffPictures::jpegCompressed(size, { K::rgba8, false, 16 }) << whole;
        QTest::newRow("RGB with alpha, strips of 320 rows")
            << TiffPictures::jpegCompressed(QSize(800, 600), { K::rgba8, false, 320 }) << whole;
        QTest::newRow("RGB with alpha, tiles")
            << TiffPictures::jpegCompressed(size, { K::rgba8, false, 0, 32 }) << whole;
        QTest::newRow("RGB with associated alpha, strips")
            << TiffPictures::jpegCompressed(size, { K::rgba8, false, 16, 0, 1, 1 }) << whole;
        QTest::newRow("RGB with an unspecified extra sample, strips")
            << TiffPictures::jpegCompressed(size, { K::rgba8, false, 16, 0, 1, 0 }) << whole;
        QTest::newRow("RGB and a fourth sample, no extra samples named")
            << TiffPictures::jpegCompressed(size, { K::rgba8, false, 16, 0, 1, -1 }) << whole;
        QTest::newRow("RGB with alpha, orientation 6, turned") << TiffPictures::jpegCompressed(
            size, { K::rgba8, false, 16, 0, 6 }) << PictureDecoder::Request { QSize(), true };
        for (int orientation : { 3, 6, 8 })
            QTest::addRow("YCbCr, orientation %d, turned", orientation) << TiffPictures::jpegCompressed(
                size, { K::rgb8, true, 16, 0, orientation }) << PictureDecoder::Request { QSize(), true };
        // A last strip's JPEG may hold a whole strip's rows, or a one-strip picture's rows to its
        // rows of blocks (16 in 4:2:0), past the picture's end: libtiff lets that pass.
        QTest::newRow("last strip holding a whole strip")
            << TiffPictures::ofJpegStrips(QSize(64, 40), 16, 1, JpegPictures::encode(shaded(QSize(64, 16)), true))
            << whole;
        QTest::newRow("one strip in 4:2:0 holding rows to its blocks") << TiffPictures::ofJpegStrips(QSize(64, 20), 20,
            -3, JpegPictures::encode(shaded(QSize(64, 32)), false)) << whole;
        QTest::newRow("progressive strips, tables apart") << TiffPictures::ofJpegStrips(QSize(64, 96), 32, -3,
            TiffPictures::splitTables(JpegPictures::encode(shaded(QSize(64, 32)), false, true)).strip,
            TiffPictures::splitTables(JpegPictures::encode(shaded(QSize(64, 32)), false, true)).tables)
                                                          << whole;
        // Tables of 2 MiB, far more than the tags of a directory take: only the decode reads them.
        const TiffPictures::SplitJpeg split
            = TiffPictures::splitTables(JpegPictures::encode(shaded(QSize(64, 32)), false));
        const QByteArray table = QByteArray::fromHex("ffdb004300") + QByteArray(64, '\x01');
        QByteArray tables = split.tables.first(2);
        while (tables.size() < (qsizetype(2) << 20))
            tables += table;
        tables += split.tables.sliced(2);
        QTest::newRow("tables of 2 MiB") << TiffPictures::ofJpegStrips(QSize(64, 96), 32, -3, split.strip, tables)
                                         << whole;
    }
    void jpegTiffsDecodeAsQtReadsThem()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(PictureDecoder::Request, request);
        QVERIFY(!bytes.isEmpty());
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.jpegStrips, PictureHeader::JpegStrips::decodable);
        QVERIFY(PictureDecoder::affordable(header));
        QCOMPARE(PictureDecoder::size(bytes), header.size);
        QString error;
        const std::optional<QImage> image = PictureDecoder::decode(bytes, request, &error);
        QVERIFY2(image, qPrintable(error));
        const QImage expected = qtReads(bytes, request);
        QVERIFY(!expected.isNull());
        QCOMPARE(image->format(), expected.format());
        QCOMPARE(*image, expected);
    }

    // libtiff hands libjpeg's components over only when there are as many as the TIFF's samples:
    // strips of another count are refused as damaged, as Qt's reader refuses them.
    void jpegStripsOfOtherComponentsThanTheSamplesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QImage picture = shaded(QSize(64, 16));
        QTest::newRow("RGB and alpha, strips of RGB")
            << TiffPictures::ofJpegStrips(QSize(64, 64), 16, 4, JpegPictures::encode(picture, false));
        QTest::newRow("RGB and alpha, strips of grey")
            << TiffPictures::ofJpegStrips(QSize(64, 64), 16, 4, JpegPictures::encode(picture, true));
    }
    void jpegStripsOfOtherComponentsThanTheSamplesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(qtReads(bytes).isNull());
        QString error;
        QVERIFY(!PictureDecoder::decode(bytes, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("damaged")), qPrintable(error));
    }

    // A picture drawn smaller has its strips or tiles decoded smaller by libjpeg, as a JPEG file
    // is: a TIFF whose own size is past the bound on decoded pictures still draws at a topic's
    // size, as Qt's reader draws it scaled (near enough: Qt's reader scales only smoothly).
    void aPictureDrawnSmallerIsDecodedSmaller_data()
    {
        using K = TiffPictures::Kind;
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("scaledSize");
        QTest::newRow("YCbCr 4:2:0 strips, at five eighths")
            << TiffPictures::jpegCompressed(QSize(150, 75), { K::rgb8, true, 16 }) << QSize(60, 40);
        QTest::newRow("YCbCr 4:2:0 strips, at an eighth")
            << TiffPictures::jpegCompressed(QSize(512, 256), { K::rgb8, true, 16 }) << QSize(64, 32);
        QTest::newRow("grey tiles, at a quarter")
            << TiffPictures::jpegCompressed(QSize(512, 256), { K::grey8, false, 0, 64 }) << QSize(128, 64);
        QTest::newRow("RGB with alpha strips, at five eighths")
            << TiffPictures::jpegCompressed(QSize(150, 75), { K::rgba8, false, 16 }) << QSize(60, 40);
    }
    void aPictureDrawnSmallerIsDecodedSmaller()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, scaledSize);
        QVERIFY(!bytes.isEmpty());
        const QImage expected = qtReads(bytes, { scaledSize, false });
        QCOMPARE(expected.size(), scaledSize);
        const QSize size = PictureHeader::of(bytes).size;
        JpegDecoder::Job job;
        job.mostImageBytes = qint64(size.width()) * size.height() * expected.depth() / 8 - 1;
        QString error;
        QVERIFY(!TiffJpegDecoder::decode(bytes, job, &error));
        QVERIFY2(error.contains(QStringLiteral("too large")), qPrintable(error));
        job.scaledSize = scaledSize;
        const std::optional<QImage> image = TiffJpegDecoder::decode(bytes, job, &error);
        QVERIFY2(image, qPrintable(error));
        QCOMPARE(image->size(), scaledSize);
        QCOMPARE(image->format(), expected.format());
        qint64 difference = 0;
        for (int y = 0; y < scaledSize.height(); ++y)
            for (int x = 0; x < scaledSize.width(); ++x) {
                const QRgb a = image->pixel(x, y);
                const QRgb b = expected.pixel(x, y);
                difference += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b))
                    + qAbs(qAlpha(a) - qAlpha(b));
            }
        const int samples = expected.hasAlphaChannel() ? 4 : 3;
        const double perSample = double(difference) / (double(samples) * scaledSize.width() * scaledSize.height());
        // The fine stripes of these pictures alias otherwise when resampled twice (by libjpeg,
        // then smoothly): a few levels on average, where a shifted or blank picture is dozens.
        QVERIFY2(perSample < 10, qPrintable(QString::number(perSample)));
    }

    // A strip's or tile's JPEG is decoded to its whole frame: a frame larger than its place would
    // cost what the frame costs, not what the picture does (a TIFF of 4096 x 16 whose last strip
    // is a frame of 4096 x 32,000 took seconds and hundreds of MiB). Its place is a tile's size,
    // or a strip's width by its rows rounded up to the frame's rows of blocks (a last strip's
    // too, though the picture has fewer rows left): one larger is refused by its weighing, from
    // the frames' headers, before any strip is decoded.
    void jpegFramesLargerThanTheirPlaceAreRefusedBeforeDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        auto grey = [](QSize size) { return JpegPictures::encode(shaded(size), true); };
        auto colour = [](QSize size) { return JpegPictures::encode(shaded(size), false); };
        QTest::newRow("a strip taller than its rows")
            << TiffPictures::ofJpegStrips(QSize(64, 64), 16, 1, grey(QSize(64, 32)));
        QTest::newRow("a strip wider than the picture")
            << TiffPictures::ofJpegStrips(QSize(64, 64), 16, 1, grey(QSize(72, 16)));
        QTest::newRow("the last strip taller than a strip")
            << TiffPictures::ofJpegStrips(QSize(64, 40), 16, 1, grey(QSize(64, 16)), {}, 7, grey(QSize(64, 24)));
        QTest::newRow("one strip past its rows of blocks")
            << TiffPictures::ofJpegStrips(QSize(64, 20), 20, 1, grey(QSize(64, 32)));
        QTest::newRow("the last strip 2,000 times taller than the picture")
            << TiffPictures::ofJpegStrips(QSize(4096, 16), 8, 1, HostilePictures::jpegHeader(QSize(4096, 8), true), {},
                   7, HostilePictures::jpegHeader(QSize(4096, 32000), true));
        QTest::newRow("a place of 48 x 16 holding 65,328 x 255")
            << TiffPictures::ofJpegStrips(QSize(48, 16), 16, 1, HostilePictures::jpegHeader(QSize(65328, 255), true));
        QTest::newRow("a tile larger than its tile")
            << TiffPictures::ofJpegTiles(QSize(64, 64), QSize(32, 32), -3, colour(QSize(48, 48)));
        QTest::newRow("a tile taller than its tile")
            << TiffPictures::ofJpegTiles(QSize(64, 64), QSize(32, 32), -3, colour(QSize(32, 48)));
    }
    void jpegFramesLargerThanTheirPlaceAreRefusedBeforeDecoding()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(bytes.size() < 100000);
        const auto opened = TiffLayout::open(bytes);
        QVERIFY(opened);
        const std::optional<TiffJpegStrips> strips = TiffJpegStrips::of(opened.get(), bytes);
        QVERIFY(strips && strips->decodable());
        QVERIFY(strips->weigh().damaged);
        QString error;
        QVERIFY(!PictureDecoder::decode(bytes, {}, &error));
        QVERIFY2(!error.contains(QStringLiteral("does not fit its place")), qPrintable(error));
    }

    // Every frame's pixels count in the work bound at their own size, as libjpeg writes them: a
    // picture a pixel wide in tiles of 4096 x 16 decodes each tile whole (256 KiB as RGB32), 512
    // MiB over 2048 of them, though libtiff reckons its tiles at 192 KiB (three bytes a pixel).
    void decodedFramesAreHeldToTheBound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("affordable");
        const QSize tile(4096, 16);
        const QByteArray frame = HostilePictures::jpegColourBaseline(tile, 0);
        QTest::newRow("at the bound") << TiffPictures::ofJpegTiles(QSize(1, 2048 * 16), tile, -3, frame) << true;
        QTest::newRow("a tile past it") << TiffPictures::ofJpegTiles(QSize(1, 2049 * 16), tile, -3, frame) << false;
    }
    void decodedFramesAreHeldToTheBound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, affordable);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.jpegStrips, PictureHeader::JpegStrips::decodable);
        QCOMPARE(header.decodedBytes - TiffLayout::kMostDecodedBytes, affordable ? 0 : 4096 * 16 * 4);
        QCOMPARE(PictureDecoder::affordable(header), affordable);
        if (!affordable)
            refusedBeforeDecoding(bytes, QStringLiteral("MB of samples"), true);
    }

    // A JPEG strip is weighed as a JPEG file is, before anything decodes it: arithmetic coding
    // refused, the scans counted as libjpeg reads them, blocks over all strips held to
    // JpegDecoder's bounds. libtiff's own codec decodes every one of these (up to 100 scans a
    // strip), for seconds to minutes, and cannot be stopped inside a strip. The strips are
    // weighed by the decode, never for the picture's size; a kind not decoded shows in the
    // directory.
    void jpegStripsAreWeighedBeforeDecoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("byStrips");
        const QString arithmetic = PictureRefusal::arithmeticCoding();
        const QByteArray coded = JpegPictures::arithmetic(shaded(QSize(256, 16)));
        QTest::newRow("arithmetic progressive strips")
            << TiffPictures::ofJpegStrips(QSize(256, 1024), 16, 3, coded) << arithmetic << true;
        const TiffPictures::SplitJpeg split = TiffPictures::splitTables(coded);
        QTest::newRow("arithmetic strips, tables apart")
            << TiffPictures::ofJpegStrips(QSize(256, 1024), 16, 3, split.strip, split.tables) << arithmetic << true;
        // Bytes enough for their pixels: only their scans and blocks are too many. Strips of
        // 4096 x 64 in 99 scans take 0.4 million block scans each, 40 million over the picture.
        QTest::newRow("one strip of 200 empty scans") << TiffPictures::ofJpegStrips(QSize(4096, 4096), 4096, 1,
            HostilePictures::jpegBehindComment(HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 199), 20000))
                                                      << QStringLiteral("200 scans") << true;
        QTest::newRow("strips of 99 empty scans") << TiffPictures::ofJpegStrips(QSize(4096, 6400), 64, 1,
            HostilePictures::jpegBehindComment(HostilePictures::jpegWithEmptyScans(QSize(4096, 64), 98), 30000))
                                                  << QStringLiteral("99 scans") << true;
        // 4096 strips of one block and a comment of 20 KB, all the same stored bytes: 80 MB for
        // libjpeg to read.
        QTest::newRow("strips sharing their bytes") << TiffPictures::ofJpegStrips(QSize(64, 8 * 4096), 8, 1,
            HostilePictures::jpegBehindComment(HostilePictures::jpegHeader(QSize(64, 8), false), 20000))
                                                    << QStringLiteral("over and over") << true;
        QTest::newRow("old-style JPEG") << TiffPictures::ofJpegStrips(
            QSize(64, 64), 16, 1, JpegPictures::encode(shaded(QSize(64, 16)), true), {}, 6)
                                        << PictureRefusal::jpegStripsOfOtherKind() << false;
    }
    void jpegStripsAreWeighedBeforeDecoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        QFETCH(bool, byStrips);
        QVERIFY(bytes.size() < 100000);
        refusedBeforeDecoding(bytes, reason, byStrips);
    }

    // The blocks of every strip count together, each strip at least TiffJpegStrips::kLeastBlocks:
    // 4096 x 4096 grey in strips of 128 scans is the bound to the block, one scan more is past it;
    // 32,768 strips of one block each are the bound too.
    void blocksOfAllStripsAreHeldToTheBound_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("scans");
        QTest::addColumn<qint64>("blocks");
        QTest::addColumn<bool>("affordable");
        const QSize size(4096, 4096);
        const QSize strip(4096, 64);
        const qint64 all = 512 * 512;
        // Bytes enough for 64 MiB of picture.
        QTest::newRow("128 scans a strip") << TiffPictures::ofJpegStrips(
            size, 64, 1, HostilePictures::jpegBehindComment(HostilePictures::jpegWithEmptyScans(strip, 127), 20000))
                                           << 128 << all << true;
        QTest::newRow("129 scans a strip") << TiffPictures::ofJpegStrips(
            size, 64, 1, HostilePictures::jpegBehindComment(HostilePictures::jpegWithEmptyScans(strip, 128), 20000))
                                           << 129 << all << false;
        const QByteArray block = HostilePictures::jpegHeader(QSize(8, 8), false);
        const qint64 least = TiffJpegStrips::kLeastBlocks;
        const int most = int(JpegDecoder::kMostBlockScans / least);
        QTest::newRow("strips of a block, at the bound")
            << TiffPictures::ofJpegStrips(QSize(8, 8 * most), 8, 1, block) << 1 << most * least << true;
        QTest::newRow("strips of a block, one past it")
            << TiffPictures::ofJpegStrips(QSize(8, 8 * (most + 1)), 8, 1, block) << 1 << (most + 1) * least << false;
    }
    void blocksOfAllStripsAreHeldToTheBound()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, scans);
        QFETCH(qint64, blocks);
        QFETCH(bool, affordable);
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.jpegStrips, PictureHeader::JpegStrips::decodable);
        QCOMPARE(header.scans, scans);
        QCOMPARE(header.blocks, blocks);
        QCOMPARE(PictureDecoder::affordable(header), affordable);
    }
};

QTEST_GUILESS_MAIN(TiffPicturesTest)
#include "tst_TiffPictures.moc"
