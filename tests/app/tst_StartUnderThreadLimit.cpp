#include "AppTestSupport.h"

#include "NoThreads.h"
#include "RowAlone.h"
#include "ThreadLimit.h"

#include <QProcess>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstdio>

// The application in a process that may run only a few threads (a limit of threads or of a
// container's tasks), or none, once it starts: its window still comes and it quits, and SIGTERM
// ends it at every stage, whatever start-up is stuck on. No thread can be had back in the
// process, so each row runs in one of its own: this executable, started again.
class StartUnderThreadLimitTest : public QObject
{
    Q_OBJECT

    static constexpr const char *aloneVariable = "START_UNDER_THREAD_LIMIT_ALONE";

    static bool alone() { return RowAlone::isAlone(aloneVariable); }

    // Tells the process that started the row how far it got.
    static void announce(const char *stage)
    {
        std::printf("stage: %s\n", stage);
        std::fflush(stdout);
    }

private slots:
    void theWindowShowsAndTheApplicationQuits_data()
    {
        QTest::addColumn<int>("threads");
        const int cores = QThread::idealThreadCount();
        // One for the pool's painting and one for Qt's D-Bus connection, at least.
        QTest::newRow("half as many threads as cores") << std::max(2, cores / 2);
        QTest::newRow("as many threads as cores") << std::max(2, cores);
    }

    void theWindowShowsAndTheApplicationQuits()
    {
        if (!alone()) {
            QProcess row;
            RowAlone::start(row, aloneVariable);
            QByteArray output;
            const bool ended = RowAlone::endsBy(row, 120000, &output);
            QVERIFY2(ended, qPrintable(QStringLiteral("the process never ended:\n") + QString::fromUtf8(output)));
            QVERIFY2(row.exitStatus() == QProcess::NormalExit && row.exitCode() == 0, output.constData());
            QVERIFY2(output.contains("Corvanta: first frame painted"), output.constData());
            return;
        }
        QFETCH(int, threads);
        limitThreadsFromNowOn(threads);
        TemporarySettings settings;
        CorvantaApp corvanta(*settings.settings);
        // The window's first frame, painted, ends the application the usual way.
        CorvantaApp::LaunchOptions options;
        options.reportFirstFrame = true;
        corvanta.launch(options);
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    void sigtermEndsAStartUpWithNoThread_data()
    {
        QTest::addColumn<bool>("stuck");
        // As when start-up waits on a thread that never started, as Qt's D-Bus connection does.
        QTest::newRow("start-up stuck for good") << true;
        QTest::newRow("the window being made") << false;
    }

    void sigtermEndsAStartUpWithNoThread()
    {
        if (!alone()) {
            QProcess row;
            RowAlone::start(row, aloneVariable);
            QVERIFY(row.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(row.state() != QProcess::Running || row.peek(1 << 20).contains("stage: started"), 60000);
            row.terminate();
            QByteArray output;
            const bool ended = RowAlone::endsBy(row, 30000, &output);
            QVERIFY2(output.contains("stage: started"), output.constData());
            QVERIFY2(ended, qPrintable(QStringLiteral("SIGTERM did not end it:\n") + QString::fromUtf8(output)));
            return;
        }
        QFETCH(bool, stuck);
        noThreadsFromNowOn();
        if (QTest::currentTestFailed())
            return;
        TemporarySettings settings;
        CorvantaApp corvanta(*settings.settings);
        announce("started");
        if (stuck)
            QSemaphore().acquire();
        corvanta.launch({});
        QCoreApplication::exec();
    }
};

QTEST_MAIN(StartUnderThreadLimitTest)
#include "tst_StartUnderThreadLimit.moc"
