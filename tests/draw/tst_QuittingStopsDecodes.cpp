#include "draw/PictureDecoder.h"
#include "draw/PictureRefusal.h"
#include "draw/TopicImages.h"
#include "editor/PictureLoading.h"

#include "CostlyPictures.h"
#include "HostilePictures.h"
#include "NoThreads.h"
#include "RowAlone.h"
#include "ProcessMemory.h"
#include "TiffPictures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <optional>
#include <thread>

// Once the application is going, a decode running on another thread ends where it is instead of
// running on to its end, so quitting never waits for it: a JPEG's at its next row of blocks, a
// PNG's, GIF's or BMP's at its next read of the picture's bytes, a TIFF's before its next strip.
// A WebP's runs on: Qt's reader takes its bytes whole before it decodes them, and never reads
// again. A TIFF of JPEG strips ends as a JPEG does, within a strip. And a decode that never
// started (no thread could be had for it) holds nothing up. The stop is for good, so each row
// runs in a process of its own: this executable, started again for that one row.
class QuittingStopsDecodesTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 kMiB = qint64(1) << 20;
    // Set in the process that runs one row alone.
    static constexpr const char *aloneVariable = "QUITTING_STOPS_DECODES_ROW";

    // A picture of the kind (its format, or "tiff of JPEG") within the decoding bounds whose
    // decode takes long, in many reads or rows; built in the row's own process only.
    static QByteArray costlyPicture(const QByteArray &kind)
    {
        const QByteArray &format = kind;
        if (format == "jpeg") {
            // 500 scans over 2048 x 2048, the most the bounds let through: libjpeg fills 8 MiB of
            // coefficient buffers while it reads the first scan, then walks them once for each other.
            return HostilePictures::jpegWithEmptyScans(QSize(2048, 2048), 499);
        }
        // Below 5600 x 5600, 4 bytes a pixel fit within Qt's allocation limit of 128 MiB.
        if (format == "png")
            return CostlyPictures::png(QSize(5600, 5600));
        if (format == "gif")
            return CostlyPictures::gif(QSize(5600, 5600));
        if (format == "bmp")
            return CostlyPictures::bmp(QSize(5600, 5600));
        if (kind == "tiff of JPEG") {
            // The JPEG above as the one strip of a TIFF (its bytes enough for its pixels): the
            // stop comes within the strip.
            const QSize size(2048, 2048);
            return TiffPictures::ofJpegStrips(size, quint32(size.height()), 1,
                HostilePictures::jpegBehindComment(HostilePictures::jpegWithEmptyScans(size, 499), 10000));
        }
        if (format == "tiff") {
            // 16-bit RGBA, 4000 x 4000, a strip a row: 128 MB of samples and of picture, within
            // the bounds; the picture fills as the strips are read.
            TiffPictures::Layout layout;
            layout.kind = TiffPictures::Kind::rgba16;
            layout.compression = 8; // Deflate
            layout.rowsPerStrip = 1;
            return TiffPictures::written(QSize(4000, 4000), layout);
        }
        if (format == "webp") {
            // There is no quick WebP encoder at hand: a smaller picture, lossy, keeps this short.
            QImage picture(2400, 2400, QImage::Format_RGB32);
            for (int y = 0; y < picture.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = 0; x < picture.width(); ++x)
                    line[x] = qRgb((x >> 3) & 0xff, (y >> 3) & 0xff, (x ^ y) & 0xff);
            }
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "webp");
            writer.setQuality(10);
            return writer.write(picture) ? bytes : QByteArray();
        }
        return {};
    }

    static QByteArray smallPng()
    {
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        return bytes;
    }

    // Runs the current row in a process of its own and fails when that does, or when it has not
    // ended by the deadline (in milliseconds; -1 waits for as long as it runs).
    static void runRowAlone(int deadline = -1)
    {
        QProcess row;
        RowAlone::start(row, aloneVariable);
        QByteArray output;
        const bool ended = RowAlone::endsBy(row, deadline, &output);
        QVERIFY2(ended, qPrintable(QStringLiteral("the process never ended:\n") + QString::fromUtf8(output)));
        QVERIFY2(row.exitStatus() == QProcess::NormalExit && row.exitCode() == 0, output.constData());
    }

private slots:
    void aRunningDecodeEnds_data()
    {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("stops"); // whether the decode ends at the stop, or runs on
        for (const char *format : { "jpeg", "png", "gif", "bmp", "tiff" })
            QTest::newRow(format) << QByteArray(format) << QByteArray(format) << true;
        QTest::newRow("tiff of JPEG strips") << QByteArray("tiff of JPEG") << QByteArray("tiff") << true;
        QTest::newRow("webp runs on") << QByteArray("webp") << QByteArray("webp") << false;
    }
    void aRunningDecodeEnds()
    {
        if (!RowAlone::isAlone(aloneVariable))
            return runRowAlone();
        QFETCH(QByteArray, kind);
        QFETCH(QByteArray, format);
        QFETCH(bool, stops);
        const QByteArray bytes = costlyPicture(kind);
        if (bytes.isEmpty() && format == "webp")
            QSKIP("No image plugin here writes WebP.");
        const PictureHeader header = PictureHeader::of(bytes);
        QCOMPARE(header.format, format);
        QVERIFY(PictureDecoder::affordable(header));
        const qint64 before = ProcessMemory::residentBytes();
        QVERIFY(before > 0);
        std::optional<QImage> decoded;
        QString error;
        std::atomic<bool> ended = false;
        std::thread decoding([&] {
            decoded = PictureDecoder::decode(bytes, {}, &error);
            ended = true;
        });
        // The decode runs once it holds some MiB of coefficients or pixels (a PNG's decoder is
        // handed a copy of its few MiB of chunks first).
        const bool running
            = QTest::qWaitFor([&] { return ended || ProcessMemory::residentBytes() > before + 6 * kMiB; }, 60000);
        const bool endedBeforeTheStop = ended;
        PictureDecoder::stopAll();
        decoding.join();
        QVERIFY(running);
        QVERIFY2(!endedBeforeTheStop, "the decode ended before it could be stopped: the picture is too cheap");
        if (stops) {
            QVERIFY2(!decoded, "the decode gave a picture, whole or cut short, after the stop");
            QCOMPARE(error, PictureRefusal::quitting());
        } else {
            QVERIFY2(decoded, qPrintable(error));
            QCOMPARE(decoded->size(), header.size);
        }
    }

    // With no thread to be had, a picture the canvas asks for draws as missing at once, one
    // chosen for a topic is answered that it could not be read, and the application then quits:
    // quitting waits for no decode that never started.
    void quittingWaitsForNoDecodeThatNeverStarted_data()
    {
        QTest::addColumn<bool>("chosen"); // a picture chosen for a topic, or one the canvas draws
        QTest::newRow("canvas") << false;
        QTest::newRow("chosen") << true;
    }
    void quittingWaitsForNoDecodeThatNeverStarted()
    {
        if (!RowAlone::isAlone(aloneVariable))
            return runRowAlone(120000); // a process that never quits is killed then
        QFETCH(bool, chosen);
        const QByteArray bytes = smallPng();
        QVERIFY(!bytes.isEmpty());
        noThreadsFromNowOn();
        if (QTest::currentTestFailed())
            return;
        if (chosen) {
            QObject context;
            std::optional<PictureLoading::Loaded> answer;
            PictureLoading::readData(bytes, &context, [&](const PictureLoading::Loaded &loaded) { answer = loaded; });
            QTRY_VERIFY(answer);
            QVERIFY(!answer->image);
            QCOMPARE(answer->error, PictureRefusal::noThread());
        } else {
            bool pending = true;
            const QString base64 = QString::fromLatin1(bytes.toBase64());
            QVERIFY(TopicImages::shared().pictureIfReady(base64, QSize(24, 16), &pending).isNull());
            QVERIFY2(!pending, "the picture waits for a decode that never starts");
        }
        // The application quits; the process then ends, which fails in the parent when it never does.
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
    }
};

QTEST_GUILESS_MAIN(QuittingStopsDecodesTest)
#include "tst_QuittingStopsDecodes.moc"
