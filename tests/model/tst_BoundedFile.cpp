#include "model/BoundedFile.h"

#include "ReadingThread.h"
#include "SwappedPipe.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using Failure = BoundedFile::Reading::Failure;
Q_DECLARE_METATYPE(Failure)

// Reading a file that outside input names: what was opened is judged, never a look at the name
// before, so nothing but a regular file is ever read, and nothing waits. The pipes here have no
// writer: a reader that opened one waiting for a writer would wait for good, so the reads run
// on a ReadingThread and such a reader fails instead of hanging the test.
class BoundedFileTest : public QObject
{
    Q_OBJECT

    static constexpr qint64 bound = 64;

    // How many times a swapped name is read as the file and refused as the pipe, each, at least:
    // enough for a reader that looks before it opens to open the pipe some time.
    static constexpr int eachWay = 2000;

private slots:
    void readsOnlyRegularFiles_data()
    {
        QTest::addColumn<QString>("setup"); // what lies at the path
        QTest::addColumn<Failure>("failure");
        QTest::newRow("a regular file") << "file" << Failure::none;
        QTest::newRow("a link to a regular file") << "link to file" << Failure::none;
        QTest::newRow("a named pipe without a writer") << "fifo" << Failure::notRegular;
        QTest::newRow("a link to a named pipe") << "link to fifo" << Failure::notRegular;
        QTest::newRow("a link to an endless device") << "link to /dev/zero" << Failure::notRegular;
        QTest::newRow("a folder") << "folder" << Failure::notRegular;
        QTest::newRow("nothing") << "missing" << Failure::unreadable;
        QTest::newRow("larger than the bound") << "large" << Failure::tooLarge;
    }
    void readsOnlyRegularFiles()
    {
        QFETCH(QString, setup);
        QFETCH(Failure, failure);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("named"));
        const QString file = dir.filePath(QStringLiteral("file"));
        const QString pipe = dir.filePath(QStringLiteral("pipe"));
        const QByteArray contents = QByteArrayLiteral("a small file");
        QFile written(file);
        QVERIFY(written.open(QIODevice::WriteOnly));
        written.write(setup == "large" ? QByteArray(bound + 1, 'x') : contents);
        written.close();
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        if (setup == "file" || setup == "large")
            QVERIFY(QFile::rename(file, path));
        else if (setup == "link to file")
            QVERIFY(QFile::link(file, path));
        else if (setup == "fifo")
            QVERIFY(QFile::rename(pipe, path));
        else if (setup == "link to fifo")
            QVERIFY(QFile::link(pipe, path));
        else if (setup == "link to /dev/zero")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else if (setup == "folder")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("named")));

        BoundedFile::Reading reading;
        const ReadingThread reader(setup == "fifo" ? path : pipe,
            [&](const std::atomic<bool> &) { reading = BoundedFile::readRegular(path, bound); });
        QVERIFY2(QTest::qWaitFor([&] { return reader.finished(); }, ReadingThread::patience),
            "the read waited on the pipe for a writer");
        QCOMPARE(reading.failure, failure);
        QCOMPARE(reading.bytes, failure == Failure::none ? contents : QByteArray());
        QCOMPARE(reading.systemError.isEmpty(), failure != Failure::unreadable);
    }

    // A name swapped for a named pipe between a look at it and the open, as whoever may rename
    // entries in a shared folder can do, is refused as a pipe at once: the pipe is never opened
    // in a way that waits for a writer, nor read as the file (it would give nothing).
    void aPipeSwappedInIsNeverRead()
    {
        const QByteArray contents = QByteArrayLiteral("{\"a\": \"document\"}");
        SwappedPipe swapped(contents);
        int read = 0;
        int refused = 0;
        QString wrong; // what a read gave that it should not have
        const ReadingThread reader(swapped.pipePath(), [&](const std::atomic<bool> &left) {
            while (!left && wrong.isEmpty() && (read < eachWay || refused < eachWay)) {
                QString error;
                const std::optional<QByteArray> bytes = BoundedFile::read(swapped.path(), bound, &error);
                if (bytes == contents)
                    ++read;
                else if (!bytes && error.endsWith(QStringLiteral("it is not a regular file.")))
                    ++refused;
                else
                    wrong = bytes ? QStringLiteral("read as the file: \"%1\"").arg(QString::fromUtf8(*bytes)) : error;
            }
        });
        QVERIFY2(QTest::qWaitFor([&] { return reader.finished(); }, ReadingThread::patience),
            "a read waited on the pipe for a writer");
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }
};

QTEST_GUILESS_MAIN(BoundedFileTest)
#include "tst_BoundedFile.moc"
