#include "app/BackgroundWriter.h"

#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <pthread.h>
#include <system_error>
#include <thread>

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

    // With no thread to be had (an address-space or thread limit), the map is still written,
    // here, and the result comes through the event loop as ever.
    void writesWithoutAThreadOfItsOwn()
    {
        BackgroundWriter writer;
        Result result;
        {
            // Every thread started meanwhile fails to: its stack would be larger than the address
            // space.
            pthread_attr_t usual;
            pthread_attr_t tooLarge;
            QCOMPARE(pthread_getattr_default_np(&usual), 0);
            QCOMPARE(pthread_attr_init(&tooLarge), 0);
            QCOMPARE(pthread_attr_setstacksize(&tooLarge, size_t(1) << 48), 0);
            QCOMPARE(pthread_setattr_default_np(&tooLarge), 0);
            const auto restore = qScopeGuard([&] {
                pthread_setattr_default_np(&usual);
                pthread_attr_destroy(&usual);
                pthread_attr_destroy(&tooLarge);
            });
            QVERIFY_THROWS_EXCEPTION(std::system_error, std::thread([] {}).join());
            writer.start(&failingWriter, MindMap(), QStringLiteral("d.mindmap"), recordInto(result));
        }
        QCOMPARE(result.count, 0);
        QTRY_VERIFY(!writer.isRunning());
        QCOMPARE(result.count, 1);
        QCOMPARE(result.error, QStringLiteral("d.mindmap on another thread: no"));
        QVERIFY(!result.waited);
    }
};

QTEST_MAIN(BackgroundWriterTest)
#include "tst_BackgroundWriter.moc"
