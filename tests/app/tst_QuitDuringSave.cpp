#include "AppTestSupport.h"

#include "HeldSync.h"
#include "RowAlone.h"

#include "model/MindMapDocument.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <sys/time.h>

// The application asked to quit (SIGTERM) while it writes a map, on a disk slow enough that the
// write outlasts the time the application gives itself to take a quit signal: the write ends,
// then the application quits the usual way, and the file holds the edit. A quit can't be undone
// in a process, so each row runs in one of its own: this executable, started again.
class QuitDuringSaveTest : public QObject
{
    Q_OBJECT

    static constexpr const char *aloneVariable = "QUIT_DURING_SAVE_ALONE";
    static constexpr const char *mapVariable = "QUIT_DURING_SAVE_MAP";

    static inline std::atomic<int> quitSignals { 0 };
    static inline std::atomic<int> alarmRings { 0 };
    static inline void (*takeQuitSignal)(int) = nullptr;
    static inline void (*takeAlarm)(int) = nullptr;

    static void countQuitSignal(int signalNumber)
    {
        takeQuitSignal(signalNumber);
        ++quitSignals;
    }
    static void countAlarm(int signalNumber)
    {
        takeAlarm(signalNumber);
        ++alarmRings;
    }

    // Counts the quit signals and the alarms the application's own handlers take.
    static void countSignals()
    {
        for (const auto &[signalNumber, own, counting] : { std::tuple { SIGTERM, &takeQuitSignal, &countQuitSignal },
                 std::tuple { SIGALRM, &takeAlarm, &countAlarm } }) {
            struct sigaction action = {};
            ::sigaction(signalNumber, nullptr, &action);
            *own = action.sa_handler;
            action.sa_handler = counting;
            ::sigaction(signalNumber, &action, nullptr);
        }
    }

    // Whether an alarm is set.
    static bool alarmSet()
    {
        itimerval timer = {};
        ::getitimer(ITIMER_REAL, &timer);
        return timer.it_value.tv_sec != 0 || timer.it_value.tv_usec != 0;
    }

    // A sync that lasts until a quit signal has come during it and the alarm the signal set, if
    // it set one, has rung.
    static void syncPastTheAlarm()
    {
        const int signalsBefore = quitSignals;
        RowAlone::announce("syncing");
        while (quitSignals == signalsBefore)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const int ringsBefore = alarmRings;
        while (alarmRings == ringsBefore && alarmSet())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // File ▸ Save, as Ctrl+S triggers it.
    static QAction *fileSave(QWidget *window)
    {
        for (QAction *action : window->findChildren<QAction *>())
            if (action->shortcut() == QKeySequence(QKeySequence::Save))
                return action;
        qFatal("the window has no Save");
    }

private slots:
    void theSaveEndsThenTheApplicationQuits_data()
    {
        QTest::addColumn<bool>("savedByQuit");
        QTest::newRow("SIGTERM while Ctrl+S writes") << false;
        QTest::newRow("a second SIGTERM while the quit's save writes") << true;
    }

    void theSaveEndsThenTheApplicationQuits()
    {
        QFETCH(bool, savedByQuit);
        if (!RowAlone::isAlone(aloneVariable)) {
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("Held.mindmap"));
            QVERIFY(MindMapDocument::writeFile(NamedMap().topic(QStringLiteral("Held"), 300, 300).map, file));
            qputenv(mapVariable, QFile::encodeName(file));
            QProcess row;
            RowAlone::start(row, aloneVariable);
            QVERIFY(row.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(RowAlone::reached(row, "edited"), 60000);
            if (savedByQuit)
                row.terminate();
            QTRY_VERIFY_WITH_TIMEOUT(RowAlone::reached(row, "syncing"), 60000);
            row.terminate();
            QByteArray output;
            const bool ended = RowAlone::endsBy(row, 60000, &output);
            QVERIFY2(output.contains("stage: syncing"), output.constData());
            QVERIFY2(ended, qPrintable(QStringLiteral("the process never ended:\n") + QString::fromUtf8(output)));
            QVERIFY2(row.exitStatus() == QProcess::NormalExit && row.exitCode() == 0, output.constData());
            const std::optional<MindMap> saved = MindMapDocument::readFile(file);
            QVERIFY(saved);
            QCOMPARE(saved->nodes.at(0).notes, QStringLiteral("edited"));
            return;
        }
        TemporarySettings settings;
        settings.settings->setValue(QStringLiteral("onboardingShown"), true);
        CorvantaApp corvanta(*settings.settings);
        countSignals();
        CorvantaApp::LaunchOptions options;
        options.file = qEnvironmentVariable(mapVariable);
        corvanta.launch(options);
        QVERIFY(QTest::qWaitForWindowActive(corvanta.mainWindow()));
        MindMapViewModel *editor = corvanta.mainWindow()->editor();
        QTRY_VERIFY(
            !editor->mindMap().nodes.isEmpty() && editor->mindMap().nodes.at(0).title == QStringLiteral("Held"));
        editor->updateNodeNotes(editor->mindMap().nodes.at(0).id, QStringLiteral("edited"));
        holdNextSync(syncPastTheAlarm);
        RowAlone::announce("edited");
        if (!savedByQuit)
            fileSave(corvanta.mainWindow())->trigger();
        QCOMPARE(QCoreApplication::exec(), 0);
    }
};

QTEST_MAIN(QuitDuringSaveTest)
#include "tst_QuitDuringSave.moc"
