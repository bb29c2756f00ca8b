#include "AppTestSupport.h"

#include "NoThreads.h"
#include "RowAlone.h"
#include "ThreadLimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <csignal>

// The application in a process that may run only a few threads (a limit of threads or of a
// container's tasks), or none, once it starts: its window still comes and it quits, and SIGTERM
// ends it at every stage, whatever start-up is stuck on. No thread can be had back in the
// process, so each row runs in one of its own: this executable, started again.
class StartUnderThreadLimitTest : public QObject
{
    Q_OBJECT

    static constexpr const char *aloneVariable = "START_UNDER_THREAD_LIMIT_ALONE";

    static bool alone() { return RowAlone::isAlone(aloneVariable); }

    static constexpr const char *startingVariable = "START_UNDER_THREAD_LIMIT_STARTING";

    // The processes whose parent is parent.
    static QList<pid_t> childrenOf(pid_t parent)
    {
        QList<pid_t> children;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isProcess = false;
            const pid_t pid = pid_t(entry.toInt(&isProcess));
            QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
            if (!isProcess || !stat.open(QIODevice::ReadOnly))
                continue;
            // "pid (name) state parent ...", the name being any text.
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && fields.at(1).toInt() == parent)
                children.append(pid);
        }
        return children;
    }

    // Whether the process has ended (gone, or a zombie waiting to be reaped).
    static bool ended(pid_t pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        return text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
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

    // Killed as a time-out kills a test, the test takes the process of the row it runs with it,
    // also a row stuck for good.
    void aRowEndsWithTheTestRunningIt()
    {
        if (alone()) {
            // Stuck, having written all it writes: a write once the test has ended would end it.
            QFile(qEnvironmentVariable(startingVariable)).open(QIODevice::WriteOnly);
            QSemaphore().acquire();
            return;
        }
        if (qEnvironmentVariableIsSet(startingVariable)) {
            QProcess row;
            RowAlone::start(row, aloneVariable);
            row.waitForFinished(-1);
            return;
        }
        // The test as a test run starts it, running the row, which says when it is stuck.
        QTemporaryDir folder;
        const QString stuck = folder.filePath(QStringLiteral("stuck"));
        QProcess test;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(startingVariable), stuck);
        test.setProcessEnvironment(environment);
        test.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        test.start(QCoreApplication::applicationFilePath(), { QString::fromLatin1(QTest::currentTestFunction()) });
        QVERIFY(test.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(stuck), 60000);
        const QList<pid_t> rows = childrenOf(pid_t(test.processId()));
        QCOMPARE(rows.size(), 1);
        const pid_t row = rows.first();
        const auto leaveNothingRunning = qScopeGuard([row] {
            if (!ended(row))
                ::kill(row, SIGKILL);
        });
        test.kill(); // as a time-out does
        QVERIFY(test.waitForFinished(-1));
        QTRY_VERIFY_WITH_TIMEOUT(ended(row), 30000);
    }

    void theWindowWorksWhenThreadsAreTakenMeanwhile_data()
    {
        QTest::addColumn<int>("starts");
        QTest::addColumn<bool>("bySignal");
        // Under a limit of as many threads as cores and four, another process takes half as many
        // as the cores once the application has started that many threads: as many as a measure
        // of what the system gives takes, or three more, part-way through the pool's start.
        const int cores = QThread::idealThreadCount();
        for (const bool bySignal : { false, true }) {
            const char *quit = bySignal ? "SIGTERM" : "Ctrl+Q";
            QTest::addRow("taken after a measure, %s", quit) << cores + 4 << bySignal;
            QTest::addRow("taken part-way through the pool's start, %s", quit) << cores + 7 << bySignal;
        }
    }

    // Another process of the user takes threads while the application starts its pool's: the
    // window paints and quits, and the process ends.
    void theWindowWorksWhenThreadsAreTakenMeanwhile()
    {
        QFETCH(int, starts);
        QFETCH(bool, bySignal);
        if (!alone()) {
            QProcess row;
            RowAlone::start(row, aloneVariable);
            QVERIFY(row.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(RowAlone::reached(row, "painted"), 60000);
            if (bySignal)
                row.terminate();
            QByteArray output;
            const bool ended = RowAlone::endsBy(row, 60000, &output);
            QVERIFY2(output.contains("stage: painted"), output.constData());
            QVERIFY2(ended, qPrintable(QStringLiteral("the process never ended:\n") + QString::fromUtf8(output)));
            QVERIFY2(row.exitStatus() == QProcess::NormalExit && row.exitCode() == 0, output.constData());
            QVERIFY2(!output.contains("FAIL!"), output.constData());
            return;
        }
        const int cores = QThread::idealThreadCount();
        limitThreadsFromNowOn(cores + 4);
        takeThreadsAfter(starts, cores / 2);
        TemporarySettings settings;
        settings.settings->setValue(QStringLiteral("onboardingShown"), true);
        CorvantaApp corvanta(*settings.settings);
        corvanta.launch({});
        connect(
            corvanta.mainWindow(), &MainWindow::firstFramePainted, this,
            [&corvanta, bySignal] {
                RowAlone::announce("painted");
                if (!bySignal && QTest::qWaitForWindowActive(corvanta.mainWindow()))
                    QTest::keyClick(corvanta.mainWindow()->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
            },
            Qt::QueuedConnection);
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
            QTRY_VERIFY_WITH_TIMEOUT(RowAlone::reached(row, "started"), 60000);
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
        RowAlone::announce("started");
        if (stuck)
            QSemaphore().acquire();
        corvanta.launch({});
        QCoreApplication::exec();
    }
};

QTEST_MAIN(StartUnderThreadLimitTest)
#include "tst_StartUnderThreadLimit.moc"
