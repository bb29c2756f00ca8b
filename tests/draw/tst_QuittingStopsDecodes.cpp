#include "draw/PictureDecoder.h"

#include "HostilePictures.h"
#include "ProcessMemory.h"

#include <QTest>

#include <atomic>
#include <thread>

// Once the application is going, a JPEG decode running on another thread ends where it is
// instead of running on to its end, so quitting never waits for it. An executable of its own:
// the stop is for good.
class QuittingStopsDecodesTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMiB = qint64(1) << 20;

private slots:
    void aRunningJpegDecodeEnds()
    {
        // 500 scans over 2048 x 2048, the most the bounds let through: libjpeg fills 8 MiB of
        // coefficient buffers while it reads the first scan, then walks them once for each other.
        const QByteArray bytes = HostilePictures::jpegWithEmptyScans(QSize(2048, 2048), 499);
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
            = QTest::qWaitFor([&] { return ended || ProcessMemory::residentBytes() > before + 6 * kMiB; }, 60000);
        PictureDecoder::stopAll();
        decoding.join();
        QVERIFY(running);
        QVERIFY2(!decoded, "the decode ran on to its end");
        QCOMPARE(error, QStringLiteral("The application is quitting."));
    }
};

QTEST_GUILESS_MAIN(QuittingStopsDecodesTest)
#include "tst_QuittingStopsDecodes.moc"
