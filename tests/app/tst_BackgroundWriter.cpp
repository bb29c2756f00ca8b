#include "app/BackgroundWriter.h"

#include <QTest>
#include <QThread>

// A write's result comes back once, on the owner's thread: through the event loop, or at once
// to whoever waits for it.
class BackgroundWriterTest : public QObject
{
    Q_OBJECT

    struct Result
    {
        int count = 0;
        bool written = false;
        QString error;
        bool waited = false;
        QThread *thread = nullptr;
    };

    static BackgroundWriter::Done recordInto(Result &result)
    {
        return [&result](bool written, const QString &error, bool waited) {
            ++result.count;
            result.written = written;
            result.error = error;
            result.waited = waited;
            result.thread = QThread::currentThread();
        };
    }

    // Fails with the path as its error, on the writing thread.
    static bool failingWriter(const MindMap &, const QString &path, QString *error)
    {
        *error = path + QStringLiteral(" on another thread: ")
            + (QThread::currentThread() == qApp->thread() ? QStringLiteral("no") : QStringLiteral("yes"));
        return false;
    }

private slots:
    void resultComesThroughTheEventLoop()
    {
        BackgroundWriter writer;
        Result result;
        writer.start(&failingWriter, MindMap(), QStringLiteral("a.mindmap"), recordInto(result));
        QVERIFY(writer.isRunning());
        QTRY_VERIFY(!writer.isRunning());
        QCOMPARE(result.count, 1);
        QVERIFY(!result.written);
        QCOMPARE(result.error, QStringLiteral("a.mindmap on another thread: yes"));
        QVERIFY(!result.waited);
        QCOMPARE(result.thread, QThread::currentThread());
    }

    void waitingTakesTheResultOnce()
    {
        BackgroundWriter writer;
        Result result;
        writer.start([](const MindMap &, const QString &, QString *) { return true; }, MindMap(),
            QStringLiteral("b.mindmap"), recordInto(result));
        writer.finish();
        QVERIFY(!writer.isRunning());
        QCOMPARE(result.count, 1);
        QVERIFY(result.written);
        QVERIFY(result.waited);
        // The next write starts at once; the first one's late delivery from the event loop is
        // dropped and ends nothing.
        Result second;
        writer.start(&failingWriter, MindMap(), QStringLiteral("c.mindmap"), recordInto(second));
        QTRY_VERIFY(!writer.isRunning());
        QCOMPARE(result.count, 1);
        QCOMPARE(second.count, 1);
        QVERIFY(!second.waited);
    }
};

QTEST_MAIN(BackgroundWriterTest)
#include "tst_BackgroundWriter.moc"
