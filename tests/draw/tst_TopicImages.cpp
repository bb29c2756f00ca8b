#include "draw/NodeLayout.h"
#include "draw/TopicImages.h"
#include "interchange/PictureExportJob.h"
#include "model/DocumentJson.h"

#include "HostilePictures.h"
#include "JpegPictures.h"
#include "ProcessMemory.h"
#include "QuarteredPictures.h"
#include "TiffPictures.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Pictures that cost far more to decode than their bytes are weighed by their header and drawn as
// no picture, never handed to a decoder; a PNG's metadata never reaches its decoder. Both are seen
// in what is drawn and in how far this process's memory rises.
class TopicImagesTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMiB = qint64(1) << 20;
    // Far below what the faults took (the coefficients of a progressive JPEG of 8000 x 8000 take
    // 128 MB, ten 7.9 MB text chunks take more than 150 MB once read), far above the pictures'
    // own pixels and the noise of the allocator.
    static constexpr qint64 kMostRise = 40 * kMiB;
    // A JPEG's start of a progressive frame.
    static constexpr QByteArrayView kProgressiveFrame { "\xff\xc2", 2 };
    // The caches' bound of pictures made small, so that a few pictures and texts longer than it
    // show what pictures and texts near the real bounds would, in a fraction of their time and
    // memory: it holds the pictures of five topics (306 KiB each, drawn at twice 140 x 140).
    static constexpr qint64 kSmallPictureBytes = 2 * kMiB;
    // Picture texts as long as that bound in bytes each (two bytes a character).
    static constexpr qsizetype kLongTextLength = kSmallPictureBytes / 2;

    static QString base64(const QByteArray &bytes) { return QString::fromLatin1(bytes.toBase64()); }

    static QByteArray encoded(QSize size, const char *format)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x20, 0x60, 0xE0));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return bytes;
    }

    // The process's memory rise while work runs.
    template <typename Work> static qint64 riseOf(Work work)
    {
        const qint64 before = ProcessMemory::residentBytes();
        ProcessMemory::resetPeak();
        work();
        return ProcessMemory::peakBytes() - before;
    }

    // The base64 text of a 4 x 4 PNG padded by a text chunk to exactly length characters (a
    // multiple of four).
    static QString pictureTextOfLength(qsizetype length)
    {
        const qsizetype bytes = length / 4 * 3;
        const qsizetype plain = HostilePictures::png(QSize(4, 4)).size();
        const QByteArray padding = "Comment" + QByteArray(1, '\0') + QByteArray(bytes - plain - 12 - 8, 'a');
        return base64(HostilePictures::png(QSize(4, 4), HostilePictures::pngChunk("tEXt", padding)));
    }

private slots:
    void init() { TopicImages::shared().clear(); }
    void cleanup() { TopicImages::shared().setMostPictureBytes(TopicImages::kMostPictureBytes); }

    // A picture text past the bound draws as no picture, told by its length: nothing decodes it,
    // neither at the first call nor at any later one, and a topic holding it waits for nothing.
    // The map keeps the text. One at the bound is measured and drawn.
    void pictureTextPastTheBoundIsNeverDecoded_data()
    {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("at the bound") << TopicImages::kMostTextLength << true;
        QTest::newRow("just past the bound") << TopicImages::kMostTextLength + 4 << false;
    }
    void pictureTextPastTheBoundIsNeverDecoded()
    {
        QFETCH(qsizetype, length);
        QFETCH(bool, drawn);
        TopicImages &images = TopicImages::shared();
        const QString data = pictureTextOfLength(length);
        QCOMPARE(data.size(), length);
        QSignalSpy decoded(&images, &TopicImages::pictureReady);
        const QSize size = drawn ? QSize(4, 4) : QSize();
        QCOMPARE(images.size(data), size);
        QCOMPARE(images.size(data), size);

        // As the canvas does: the topic is laid out, and laid out again once its picture is ready.
        Node topic = Node::make(QStringLiteral("Photo"), Point(0, 0));
        topic.imageData = data;
        const NodeLayout::ImageDecoding inBackground { true, 2 };
        const NodeLayout waiting = NodeLayout::compute(topic, NodeMetrics {}, false, inBackground);
        QCOMPARE(waiting.awaitingPicture, drawn);
        QCOMPARE(waiting.imageRect.isEmpty(), !drawn);
        images.waitForDecoding();
        QCOMPARE(decoded.count(), drawn ? 1 : 0);
        const NodeLayout again = NodeLayout::compute(topic, NodeMetrics {}, false, inBackground);
        QVERIFY(!again.awaitingPicture);
        QCOMPARE(again.image.isNull(), !drawn);
        images.waitForDecoding();
        QCOMPARE(decoded.count(), drawn ? 1 : 0);
        QCOMPARE(images.picture(data, QSize(6, 6)).isNull(), !drawn);

        MindMap map { MindMap::Blank {} };
        map.nodes.append(topic);
        const std::optional<QByteArray> saved = DocumentJson::encode(map);
        QVERIFY(saved);
        const std::optional<MindMap> read = DocumentJson::decode(*saved);
        QVERIFY(read);
        QCOMPARE(read->nodes.last().imageData, topic.imageData);
    }

    // Five pictures whose texts each take as many bytes as the pictures the caches keep (each
    // character two bytes): as the canvas lays their topics out again and again, each size is
    // read from its picture once and each picture decoded once, for the caches keep what was
    // read, not the texts, and a picture costs its pixels.
    void sizesOfPicturesOfLongTextsAreReadOnce()
    {
        TopicImages &images = TopicImages::shared();
        images.setMostPictureBytes(kSmallPictureBytes);
        QList<Node> topics;
        for (int i = 0; i < 5; ++i) {
            Node topic = Node::make(QStringLiteral("Photo %1").arg(i), Point(0, 0));
            topic.imageData = pictureTextOfLength(kLongTextLength - 4 * i);
            topics << topic;
        }
        QSignalSpy decoded(&images, &TopicImages::pictureReady);
        const qint64 readBefore = images.sizesRead();
        const NodeLayout::ImageDecoding inBackground { true, 2 };
        for (int round = 0; round < 3; ++round) {
            int awaiting = 0;
            int drawn = 0;
            for (const Node &topic : std::as_const(topics)) {
                const NodeLayout layout = NodeLayout::compute(topic, NodeMetrics {}, false, inBackground);
                awaiting += layout.awaitingPicture ? 1 : 0;
                drawn += layout.image.isNull() ? 0 : 1;
            }
            QCOMPARE(images.sizesRead() - readBefore, 5);
            QCOMPARE(awaiting, round == 0 ? 5 : 0);
            QCOMPARE(drawn, round == 0 ? 0 : 5);
            images.waitForDecoding();
            QCOMPARE(decoded.count(), 5);
        }
    }

    // The caches share the texts they were given: once nothing else holds them, the next lookups
    // let them go, with their pictures; a text the map still holds stays, with what was read.
    void textsNothingElseHoldsAreLetGo()
    {
        TopicImages &images = TopicImages::shared();
        QString stillHeld;
        {
            QList<QString> texts;
            for (int i = 0; i < 5; ++i) {
                texts << base64(HostilePictures::png(QSize(4 + i, 4)));
                QCOMPARE(images.size(texts.last()), QSize(4 + i, 4));
                QCOMPARE(images.picture(texts.last(), QSize(4, 4)).size(), QSize(4, 4));
            }
            stillHeld = texts.first();
            QCOMPARE(images.held().texts, 5);
            QCOMPARE(images.held().pictures, 5);
        }
        const qint64 readBefore = images.sizesRead();
        const QString other = base64(HostilePictures::png(QSize(2, 2)));
        for (int i = 0; i <= 5; ++i)
            QCOMPARE(images.size(other), QSize(2, 2));
        QCOMPARE(images.held().texts, 2);
        QCOMPARE(images.held().pictures, 1);
        QCOMPARE(images.size(stillHeld), QSize(4, 4));
        QCOMPARE(images.sizesRead() - readBefore, 1);
    }

    // A picture whose header is sound is refused only when decoded: a PNG whose image data
    // fails its checksum, or a TIFF refused by its strips, which are weighed only on the
    // decoding thread (the size comes from its directory alone). From then on its topic keeps no
    // room for it, as a topic whose picture its header refuses does, and nothing decodes it again.
    void pictureRefusedWhenDecodedKeepsNoRoom_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("inBackground");
        const QByteArray png = HostilePictures::pngWithImageDataChecksumWrong(QSize(300, 300));
        QTest::newRow("PNG, decoded in the background (the canvas)") << png << QSize(300, 300) << true;
        QTest::newRow("PNG, decoded at once (the exports)") << png << QSize(300, 300) << false;
        QTest::newRow("TIFF whose strips all name the same MiB")
            << TiffPictures::stripsNamingTheSameBytes(600, qint64(1) << 20) << QSize(16, 600) << true;
        QImage strip(256, 16, QImage::Format_RGB32);
        strip.fill(QColor(0x20, 0x60, 0xE0));
        QTest::newRow("TIFF of arithmetic JPEG strips")
            << TiffPictures::ofJpegStrips(QSize(256, 1024), 16, 3, JpegPictures::arithmetic(strip)) << QSize(256, 1024)
            << true;
        QTest::newRow("TIFF of JPEG strips read over and over, decoded at once")
            << TiffPictures::ofJpegStrips(QSize(64, 8 * 4096), 8, 1,
                   HostilePictures::jpegBehindComment(HostilePictures::jpegHeader(QSize(64, 8), false), 20000))
            << QSize(64, 8 * 4096) << false;
    }
    void pictureRefusedWhenDecodedKeepsNoRoom()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(bool, inBackground);
        TopicImages &images = TopicImages::shared();
        Node damaged = Node::make(QStringLiteral("Photo"), Point(0, 0));
        damaged.imageData = base64(bytes);
        Node refusedByHeader = damaged;
        refusedByHeader.imageData = base64(HostilePictures::gifScreen(QSize(65535, 65535)));
        const NodeLayout::ImageDecoding decoding { inBackground, 2 };
        const NodeLayout unpictured = NodeLayout::compute(refusedByHeader, NodeMetrics {}, false, decoding);
        QVERIFY(unpictured.imageRect.isEmpty());
        QCOMPARE(images.size(*damaged.imageData), size);

        QSignalSpy decoded(&images, &TopicImages::pictureReady);
        NodeLayout layout = NodeLayout::compute(damaged, NodeMetrics {}, false, decoding);
        QCOMPARE(layout.awaitingPicture, inBackground);
        images.waitForDecoding();
        layout = NodeLayout::compute(damaged, NodeMetrics {}, false, decoding);
        QVERIFY(!layout.awaitingPicture);
        QVERIFY(layout.image.isNull());
        QCOMPARE(layout.imageRect, QRectF());
        QCOMPARE(layout.boxSize, unpictured.boxSize);
        QCOMPARE(NodeLayout::measureBox(damaged, NodeMetrics {}, false), unpictured.boxSize);
        QCOMPARE(images.size(*damaged.imageData), QSize());

        // Laid out again, as the canvas does once told: nothing is awaited and nothing decodes.
        for (int again = 0; again < 3; ++again)
            QVERIFY(!NodeLayout::compute(damaged, NodeMetrics {}, false, decoding).awaitingPicture);
        QVERIFY(images.picture(*damaged.imageData, QSize(100, 100)).isNull());
        images.waitForDecoding();
        QCOMPARE(decoded.count(), inBackground ? 1 : 0);
    }

    void picturesThatCostFarMoreThanTheirBytesDrawAsMissing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("progressive JPEG of 30000 x 30000") << HostilePictures::jpegHeader(QSize(30000, 30000), true);
        QTest::newRow("progressive JPEG of 8000 x 8000") << HostilePictures::jpegHeader(QSize(8000, 8000), true);
        QTest::newRow("progressive JPEG of 30000 x 30000 behind a hidden 8 x 8 frame")
            << HostilePictures::jpegBehindHiddenFrame(QSize(30000, 30000), QSize(8, 8));
        QTest::newRow("GIF of 23 bytes, 5700 x 5700 screen") << HostilePictures::gifScreen(QSize(5700, 5700));
        QTest::newRow("GIF of 23 bytes, largest screen") << HostilePictures::gifScreen(QSize(65535, 65535));
        QTest::newRow("PNG header of 40000 x 40000") << QByteArray("\x89PNG\r\n\x1a\n")
                + HostilePictures::pngChunk("IHDR", QByteArray::fromHex("00009c4000009c400802000000"))
                + HostilePictures::pngChunk("IEND", {});
    }
    void picturesThatCostFarMoreThanTheirBytesDrawAsMissing()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(bytes.size() < 600);
        const QString data = base64(bytes);
        QCOMPARE(TopicImages::shared().size(data), QSize());
        QImage drawn;
        bool pending = true;
        const qint64 rise = riseOf([&] {
            drawn = TopicImages::shared().picture(data, QSize(200, 200));
            TopicImages::shared().pictureIfReady(data, QSize(100, 100), &pending);
            TopicImages::shared().waitForDecoding();
        });
        QVERIFY(drawn.isNull());
        QVERIFY(TopicImages::shared().pictureIfReady(data, QSize(100, 100), &pending).isNull());
        QVERIFY2(rise < kMostRise, qPrintable(QStringLiteral("rose %1 MiB").arg(rise / kMiB)));
    }

    // Scans that hold no data still cost a pass over every block each, and a picture of one scan a
    // pass over its blocks: a picture of too many is weighed by them and draws as missing, never
    // decoded. So does an arithmetic-coded one.
    void picturesOfTooMuchWorkDrawAsMissing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("1,000 scans of 4096 x 4096, 10 KB")
            << HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 999);
        QTest::newRow("10,000 scans of 4096 x 4096, 100 KB")
            << HostilePictures::jpegWithEmptyScans(QSize(4096, 4096), 9999);
        // Bytes enough that its memory alone (an eighth of each side, 121 MB) would let it through.
        QTest::newRow("one scan of 44000 x 44000 in colour, 33 KB")
            << HostilePictures::jpegColourBaseline(QSize(44000, 44000), 33000);
        QTest::newRow("arithmetic, progressive, a restart at every block")
            << HostilePictures::jpegArithmeticRestartingEveryBlock(QSize(2048, 2048), 499);
    }
    void picturesOfTooMuchWorkDrawAsMissing()
    {
        QFETCH(QByteArray, bytes);
        const QString data = base64(bytes);
        QCOMPARE(TopicImages::shared().size(data), QSize());
        QVERIFY(TopicImages::shared().picture(data, QSize(200, 200)).isNull());
    }

    // The same kinds within their bounds still draw: their size comes from their header, and the
    // picture drawn at the size asked for shows their pixels.
    void picturesWithinTheirBoundsDraw_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("drawnSize");
        const QByteArray baseline = QuarteredPictures::encoded(QSize(8000, 8000), "jpeg");
        const QByteArray progressive = QuarteredPictures::encoded(QSize(800, 600), "jpeg", true);
        QVERIFY(!baseline.contains(kProgressiveFrame) && progressive.contains(kProgressiveFrame));
        QTest::newRow("baseline JPEG of 8000 x 8000") << baseline << QSize(8000, 8000) << QSize(200, 200);
        QTest::newRow("progressive JPEG of 800 x 600") << progressive << QSize(800, 600) << QSize(400, 300);
        QTest::newRow("progressive JPEG of 800 x 600, at its size")
            << progressive << QSize(800, 600) << QSize(800, 600);
        // Photos as cameras and image programs write them, whose coefficients (libjpeg keeps a
        // progressive picture's all) pass Qt's image allocation limit: 137 MiB for 24 megapixels
        // in 4:4:4 and for 48 in 4:2:0, 288 MiB for 50 in 4:4:4 (the test peaks near 330 MB).
        QTest::newRow("progressive JPEG of 24 megapixels, 4:4:4, quality 92")
            << JpegPictures::quartered(QSize(6000, 4000), true, true, 92) << QSize(6000, 4000) << QSize(300, 200);
        QTest::newRow("progressive JPEG of 48 megapixels, 4:2:0, quality 92")
            << JpegPictures::quartered(QSize(8000, 6000), true, false, 92) << QSize(8000, 6000) << QSize(400, 300);
        QTest::newRow("progressive JPEG of 50 megapixels, 4:4:4, quality 92")
            << JpegPictures::quartered(QSize(8688, 5792), true, true, 92) << QSize(8688, 5792) << QSize(300, 200);
        QTest::newRow("baseline JPEG of 50 megapixels, 4:4:4, quality 92")
            << JpegPictures::quartered(QSize(8688, 5792), false, true, 92) << QSize(8688, 5792) << QSize(300, 200);
        QTest::newRow("GIF of 1000 x 1000")
            << QuarteredPictures::encoded(QSize(1000, 1000), "gif") << QSize(1000, 1000) << QSize(250, 250);
    }
    void picturesWithinTheirBoundsDraw()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(QSize, drawnSize);
        const QString data = base64(bytes);
        QCOMPARE(TopicImages::shared().size(data), size);
        const QImage drawn = TopicImages::shared().picture(data, drawnSize);
        QCOMPARE(drawn.size(), drawnSize);
        const QString differs = QuarteredPictures::mismatch(drawn);
        QVERIFY2(differs.isEmpty(), qPrintable(differs));
    }

    // A PNG and a PDF picture of a map whose topics hold such pictures are written without
    // decoding any of them; the pictures' places are left empty.
    void exportsNeverDecodeThem_data()
    {
        QTest::addColumn<ExportFormat>("format");
        QTest::newRow("PNG") << ExportFormat::png;
        QTest::newRow("PDF") << ExportFormat::pdf;
    }
    void exportsNeverDecodeThem()
    {
        QFETCH(ExportFormat, format);
        MindMap map { MindMap::Blank {} };
        for (int i = 0; i < 12; ++i) {
            Node topic = Node::make(QStringLiteral("Topic %1").arg(i), Point(200 * (i % 4), 160 * (i / 4)));
            topic.imageData = base64(i % 2 ? HostilePictures::gifScreen(QSize(5700 + i, 5700))
                                           : HostilePictures::jpegHeader(QSize(8000 + i, 8000), true));
            map.nodes.append(topic);
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("map.") + fileExtension(format));
        PictureExportJob::Result result;
        const qint64 rise = riseOf([&] { result = PictureExportJob(format, map).writeFile(path); });
        QVERIFY(result.ok());
        QVERIFY(QFileInfo(path).size() > 0);
        QVERIFY2(rise < kMostRise, qPrintable(QStringLiteral("rose %1 MiB").arg(rise / kMiB)));
    }

    // Ten text chunks of 7.9 MB each, packed into a PNG of some 80 KB: its size and its picture
    // come without them, and the picture holds none of its text.
    void textChunksNeverReachTheDecoder()
    {
        const QByteArray bytes = HostilePictures::pngWithPackedText(10, 7'900'000);
        QVERIFY(bytes.size() < 200'000);
        const QString data = base64(bytes);
        QSize size;
        QImage drawn;
        const qint64 rise = riseOf([&] {
            size = TopicImages::shared().size(data);
            drawn = TopicImages::shared().picture(data, QSize(4, 4));
        });
        QCOMPARE(size, QSize(4, 4));
        QCOMPARE(drawn.size(), QSize(4, 4));
        QCOMPARE(drawn.pixelColor(2, 2), QColor(0x20, 0x60, 0xE0));
        QCOMPARE(drawn.textKeys(), QStringList());
        QVERIFY2(rise < kMostRise, qPrintable(QStringLiteral("rose %1 MiB").arg(rise / kMiB)));
    }

    void plainTextNeverReachesTheDecoder()
    {
        const QByteArray text = HostilePictures::pngChunk("tEXt", QByteArray("Comment\0hello", 13))
            + HostilePictures::pngChunk("iTXt", QByteArray("Title\0\0\0\0\0hi", 12));
        const QString data = base64(HostilePictures::png(QSize(6, 3), text));
        const QImage drawn = TopicImages::shared().picture(data, QSize(6, 3));
        QCOMPARE(drawn.size(), QSize(6, 3));
        QCOMPARE(drawn.textKeys(), QStringList());
    }

    // WebP and TIFF, written by other tools, are measured and drawn.
    void webpAndTiffDecode_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("WebP") << QByteArray("webp");
        QTest::newRow("TIFF") << QByteArray("tiff");
    }
    void webpAndTiffDecode()
    {
        QFETCH(QByteArray, format);
        const QString data = base64(encoded(QSize(64, 32), format.constData()));
        QCOMPARE(TopicImages::shared().size(data), QSize(64, 32));
        const QImage drawn = TopicImages::shared().picture(data, QSize(32, 16));
        QCOMPARE(drawn.size(), QSize(32, 16));
        QVERIFY(qAbs(drawn.pixelColor(16, 8).blue() - 0xE0) < 8);
    }
};

QTEST_MAIN(TopicImagesTest)
#include "tst_TopicImages.moc"
