#include "draw/PictureDecoder.h"
#include "draw/PngPixelData.h"

#include "HostilePictures.h"
#include "PngKinds.h"

#include <QImage>
#include <QTest>

#include <atomic>

// A PNG reaches its decoder with image data that ends where its rows end: libpng inflates a
// stream to its very end, so a stream that goes on past the rows is handed on as the rows alone.
// A picture of every kind decodes to the same pixels as before, and an ordinary one reaches its
// decoder as it is.
class PngPixelDataTest : public QObject
{
    Q_OBJECT

    static constexpr qsizetype kMiB = qsizetype(1) << 20;
    inline static const std::atomic<bool> kRunning = false;

    // What reaches the decoder; empty when the picture is refused first.
    static QByteArray handedOn(const QByteArray &png) { return PngPixelData::of(png, kRunning).value_or(QByteArray()); }

    static QImage decoded(const QByteArray &png) { return PictureDecoder::decode(png, {}).value_or(QImage()); }

    static QByteArray zeros(qsizetype count) { return QByteArray(count, '\0'); }

    // Where the nth chunk of the type begins (its length field), or -1.
    static qsizetype chunkAt(const QByteArray &png, QByteArrayView type, int nth = 0)
    {
        for (qsizetype at = 8; at + 8 <= png.size(); at += 12 + qFromBigEndian<quint32>(png.constData() + at)) {
            if (QByteArrayView(png).sliced(at + 4, 4) == type && nth-- == 0)
                return at;
        }
        return -1;
    }

    // The PNG with the checksum of its nth chunk of the type one bit off.
    static QByteArray checksumBroken(QByteArray png, QByteArrayView type, int nth = 0)
    {
        const qsizetype at = chunkAt(png, type, nth);
        const qsizetype checksum = at + 8 + qFromBigEndian<quint32>(png.constData() + at);
        png[checksum] = char(png[checksum] ^ 1);
        return png;
    }

    // The PNG with its image data split into two chunks.
    static QByteArray imageDataSplit(const QByteArray &png)
    {
        const qsizetype at = chunkAt(png, "IDAT");
        const QByteArray data = png.mid(at + 8, qFromBigEndian<quint32>(png.constData() + at));
        const qsizetype half = data.size() / 2;
        return png.first(at) + HostilePictures::pngChunk("IDAT", data.first(half))
            + HostilePictures::pngChunk("IDAT", data.sliced(half)) + png.sliced(at + 12 + data.size());
    }

private slots:
    void picturesOfEveryKind_data()
    {
        QTest::addColumn<QByteArray>("png");
        struct Row
        {
            const char *name;
            PngKinds::Kind kind;
        };
        const Row kinds[] = {
            { "grey, 1 bit", { 0, 1 } },
            { "grey, 2 bits", { 0, 2 } },
            { "grey, 4 bits", { 0, 4 } },
            { "grey, 8 bits", { 0, 8 } },
            { "grey, 16 bits", { 0, 16 } },
            { "grey, 8 bits, one colour transparent", { 0, 8, false, true } },
            { "RGB, 8 bits", { 2, 8 } },
            { "RGB, 16 bits", { 2, 16 } },
            { "RGB, 8 bits, one colour transparent", { 2, 8, false, true } },
            { "palette, 1 bit", { 3, 1 } },
            { "palette, 2 bits, with alpha", { 3, 2, false, true } },
            { "palette, 4 bits", { 3, 4 } },
            { "palette, 8 bits, with alpha", { 3, 8, false, true } },
            { "grey and alpha, 8 bits", { 4, 8 } },
            { "grey and alpha, 16 bits", { 4, 16 } },
            { "RGBA, 8 bits", { 6, 8 } },
            { "RGBA, 16 bits", { 6, 16 } },
        };
        for (const Row &row : kinds) {
            for (const bool interlaced : { false, true }) {
                PngKinds::Kind kind = row.kind;
                kind.interlaced = interlaced;
                const QByteArray name = QByteArray(row.name) + (interlaced ? ", interlaced" : "");
                QTest::newRow(name.constData()) << PngKinds::written(kind, QSize(13, 7));
            }
        }
        // Interlaced pictures too small for some of the seven passes.
        for (const QSize size : { QSize(1, 1), QSize(3, 2), QSize(1, 9), QSize(9, 1) }) {
            const QByteArray name = QByteArray("RGBA, 8 bits, interlaced, ") + QByteArray::number(size.width()) + " x "
                + QByteArray::number(size.height());
            QTest::newRow(name.constData()) << PngKinds::written({ 6, 8, true }, size);
        }
    }

    void ordinaryPicturesReachTheDecoderAsTheyAre_data() { picturesOfEveryKind_data(); }
    void ordinaryPicturesReachTheDecoderAsTheyAre()
    {
        QFETCH(QByteArray, png);
        QVERIFY(!png.isEmpty());
        QCOMPARE(handedOn(png), png);
        const QImage own = QImage::fromData(png, "png");
        QVERIFY(!own.isNull());
        QCOMPARE(decoded(png), own);
    }

    // The same pictures whose streams go on with a megabyte of zeros: the decoder is handed their
    // rows alone and decodes the pixels of the picture without them.
    void streamsGoingOnPastTheRowsEndThere_data() { picturesOfEveryKind_data(); }
    void streamsGoingOnPastTheRowsEndThere()
    {
        QFETCH(QByteArray, png);
        const QByteArray rows = HostilePictures::pngRows(png);
        QVERIFY(!rows.isEmpty());
        const QByteArray goingOn = HostilePictures::pngWithRows(png, rows + zeros(kMiB));
        QCOMPARE(HostilePictures::pngRows(handedOn(goingOn)), rows);
        const QImage own = QImage::fromData(png, "png");
        QVERIFY(!own.isNull());
        QCOMPARE(decoded(goingOn), own);
    }

    // A 1 x 1 picture whose stream goes on with 48 MB of zeros, some 47 KB of file: what reaches
    // the decoder holds its three bytes of pixel and nothing more.
    void aPixelFollowedByMegabytesOfZeros()
    {
        const QByteArray pixel = HostilePictures::png(QSize(1, 1));
        const QByteArray goingOn
            = HostilePictures::pngWithRows(pixel, HostilePictures::pngRows(pixel) + zeros(48 * kMiB));
        QVERIFY(goingOn.size() > 40'000);
        const QByteArray handed = handedOn(goingOn);
        QVERIFY2(handed.size() < 100, qPrintable(QString::number(handed.size())));
        QCOMPARE(HostilePictures::pngRows(handed),
            QByteArray::fromHex("00"
                                "2060e0"));
        const QImage image = decoded(goingOn);
        QCOMPARE(image.size(), QSize(1, 1));
        QCOMPARE(image.pixelColor(0, 0), QColor(0x20, 0x60, 0xE0));
    }

    // libpng refuses a picture whose image data chunk is cut short or fails its checksum, once it
    // has inflated the stream to that chunk's end: such a picture is refused before anything is
    // handed on, so a stream going on with megabytes of zeros is never inflated.
    void imageDataCutShortOrFailingItsChecksumIsRefused_data()
    {
        QTest::addColumn<QByteArray>("png");
        const QByteArray picture = HostilePictures::png(QSize(5, 4));
        const QByteArray rows = HostilePictures::pngRows(picture);
        const QByteArray goingOn = HostilePictures::pngWithRows(picture, rows + zeros(4 * kMiB));
        QTest::newRow("going on with 4 MiB of zeros, its checksum wrong") << checksumBroken(goingOn, "IDAT");
        QTest::newRow("going on with 4 MiB of zeros, cut short") << goingOn.first(chunkAt(goingOn, "IEND") - 2);
        QTest::newRow("going on, cut short after 30 bytes") << goingOn.first(chunkAt(goingOn, "IDAT") + 34);
        QTest::newRow("its checksum wrong") << checksumBroken(picture, "IDAT");
        QTest::newRow("the first of two image data chunks, its checksum wrong")
            << checksumBroken(imageDataSplit(picture), "IDAT", 0);
        QTest::newRow("the second of two image data chunks, its checksum wrong")
            << checksumBroken(imageDataSplit(picture), "IDAT", 1);
        const qsizetype end = chunkAt(picture, "IEND");
        QTest::newRow("an empty image data chunk after a text chunk, its checksum wrong")
            << checksumBroken(picture.first(end) + HostilePictures::pngChunk("tEXt", QByteArray("Comment\0a", 9))
                       + HostilePictures::pngChunk("IDAT", {}) + picture.sliced(end),
                   "IDAT", 1);
    }
    void imageDataCutShortOrFailingItsChecksumIsRefused()
    {
        QFETCH(QByteArray, png);
        QVERIFY(QImage::fromData(png, "png").isNull());
        QVERIFY(!PngPixelData::of(png, kRunning));
        QString error;
        QVERIFY(!PictureDecoder::decode(png, {}, &error));
        QVERIFY2(error.contains(QStringLiteral("checksum")), qPrintable(error));
    }

    // libpng passes over a chunk the pixels do not need whose checksum fails (with a warning),
    // and so does the decoder: such a picture still draws.
    void otherChunksFailingTheirChecksumStillDraw_data()
    {
        QTest::addColumn<QByteArray>("png");
        const QByteArray text = HostilePictures::pngChunk("tEXt", QByteArray("Comment\0hello", 13));
        const QByteArray gamma = HostilePictures::pngChunk("gAMA", QByteArray::fromHex("0000b18f"));
        QTest::newRow("a text chunk") << checksumBroken(HostilePictures::png(QSize(5, 4), text), "tEXt");
        QTest::newRow("a gamma chunk") << checksumBroken(HostilePictures::png(QSize(5, 4), gamma), "gAMA");
        const QByteArray withText = HostilePictures::png(QSize(5, 4), text);
        const QByteArray goingOn
            = HostilePictures::pngWithRows(withText, HostilePictures::pngRows(withText) + zeros(kMiB));
        QTest::newRow("a text chunk, the stream going on past the rows") << checksumBroken(goingOn, "tEXt");
    }
    void otherChunksFailingTheirChecksumStillDraw()
    {
        QFETCH(QByteArray, png);
        const QImage own = QImage::fromData(png, "png");
        QCOMPARE(own.size(), QSize(5, 4));
        QCOMPARE(decoded(png), own);
    }

    // Other damaged image data is left for the decoder to turn down, as it did before.
    void damagedImageDataReachesTheDecoderAsItIs_data()
    {
        QTest::addColumn<QByteArray>("png");
        const QByteArray picture = HostilePictures::png(QSize(5, 4));
        const QByteArray rows = HostilePictures::pngRows(picture);
        QTest::newRow("short of its rows") << HostilePictures::pngWithRows(picture, rows.chopped(3));
    }
    void damagedImageDataReachesTheDecoderAsItIs()
    {
        QFETCH(QByteArray, png);
        QCOMPARE(handedOn(png), png);
    }
};

QTEST_GUILESS_MAIN(PngPixelDataTest)
#include "tst_PngPixelData.moc"
