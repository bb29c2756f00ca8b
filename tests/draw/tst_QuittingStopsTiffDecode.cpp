#include "draw/PictureDecoder.h"

#include "ProcessMemory.h"
#include "TiffPictures.h"

#include <QTest>

#include <atomic>
#include <thread>

// Once the application is going, a TIFF decode running on another thread ends before its next
// strip instead of running on to its end, so quitting never waits for it. An executable of its
// own: the stop is for good.
class QuittingStopsTiffDecodeTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMiB = qint64(1) << 20;

private slots:
    void aRunningTiffDecodeEnds()
    {
        // 16-bit RGBA, 4000 x 4000, a strip a row: 128 MB of samples and of picture, within the
        // bounds; the picture fills as the strips are read.
        TiffPictures::Layout layout;
        layout.kind = TiffPictures::Kind::rgba16;
        layout.compression = 8; // Deflate
        layout.rowsPerStrip = 1;
        const QByteArray bytes = TiffPictures::written(QSize(4000, 4000), layout);
        QVERIFY(!bytes.isEmpty());
        QVERIFY(PictureDecoder::affordable(PictureHeader::of(bytes)));
        const qint64 before = ProcessMemory::residentBytes();
        QVERIFY(before > 0);
        std::optional<QImage> decoded;
        QString error;
        std::atomic<bool> ended = false;
        std::thread decoding([&] {
            decoded = PictureDecoder::decode(bytes, {}, &error);
            ended = true;
        });
        const bool running
            = QTest::qWaitFor([&] { return ended || ProcessMemory::residentBytes() > before + 8 * kMiB; }, 60000);
        PictureDecoder::stopAll();
        decoding.join();
        QVERIFY(running);
        QVERIFY2(!decoded, "the decode ran on to its end");
        QCOMPARE(error, QStringLiteral("The application is quitting."));
    }
};

QTEST_GUILESS_MAIN(QuittingStopsTiffDecodeTest)
#include "tst_QuittingStopsTiffDecode.moc"
