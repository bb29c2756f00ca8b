#include "AppTestSupport.h"
#include "draw/TopicImages.h"

#include "NoThreads.h"
#include "RowAlone.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The application once the system gives no more threads (an address-space or thread limit): a
// picture whose decode has a thread already still decodes, though Qt shares the scaling of a
// large picture out to its own pool of threads and waits for them (a thread that pool fails to
// start is waited for for ever), and the application then quits. No thread is ever started
// again in the process, so the case runs in one of its own: this executable, started again.
class PicturesShortOfThreadsTest : public QObject
{
    Q_OBJECT

    static constexpr const char *aloneVariable = "PICTURES_SHORT_OF_THREADS_ALONE";

    static QString pictureText(QSize size, const char *format)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, format);
        return QString::fromLatin1(bytes.toBase64());
    }

    // The picture at pixelSize once decoded, waiting for it as the canvas does.
    static QImage decoded(const QString &text, QSize pixelSize)
    {
        QImage picture;
        // A picture still pending at the deadline comes back null, which the caller's check fails.
        (void)QTest::qWaitFor(
            [&] {
                bool pending = false;
                picture = TopicImages::shared().pictureIfReady(text, pixelSize, &pending);
                return !pending;
            },
            60000);
        return picture;
    }

private slots:
    void aStartedDecodeEndsAndTheApplicationQuits()
    {
        if (!RowAlone::isAlone(aloneVariable)) {
            QProcess alone;
            RowAlone::start(alone, aloneVariable);
            // A process that never quits is killed then.
            QByteArray output;
            const bool ended = RowAlone::endsBy(alone, 180000, &output);
            QVERIFY2(ended, qPrintable(QStringLiteral("the process never ended:\n") + QString::fromUtf8(output)));
            QVERIFY2(alone.exitStatus() == QProcess::NormalExit && alone.exitCode() == 0, output.constData());
            return;
        }
        const QString small = pictureText(QSize(16, 16), "PNG");
        // libjpeg decodes it at 5/8 of its size, which Qt then scales in slices on its pool.
        const QString large = pictureText(QSize(1600, 1200), "JPEG");
        QTemporaryDir folder;
        SettingsStore settings(folder.filePath(QStringLiteral("settings.ini")));
        CorvantaApp corvanta(settings); // the application as it starts, before its window
        // A decode's thread, started while there are threads.
        QCOMPARE(decoded(small, QSize(16, 16)).size(), QSize(16, 16));
        noThreadsFromNowOn();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(decoded(large, QSize(1000, 700)).size(), QSize(1000, 700));
        // The application quits; the process then ends, which fails in the parent when it never does.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

QTEST_MAIN(PicturesShortOfThreadsTest)
#include "tst_PicturesShortOfThreads.moc"
