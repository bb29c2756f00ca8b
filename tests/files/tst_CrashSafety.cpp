#include "model/AtomicFile.h"
#include "model/MindMapDocument.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <climits>
#include <csignal>

// Killing the application while it auto-saves never costs the document: a helper runs the real
// auto-save path in a loop on a large map and is killed with SIGKILL at random moments; each
// time the file on disk is the last complete version or the next one, and nothing else is left
// beside it. CORVANTA_CRASH_KILLS sets how many kills (a longer run than the default).
class CrashSafetyTest : public QObject
{
    Q_OBJECT

    static int killCount()
    {
        bool ok = false;
        const int count = qEnvironmentVariableIntValue("CORVANTA_CRASH_KILLS", &ok);
        return ok && count > 0 ? count : 300;
    }

public:
    // Two seconds a kill (about ten times what one takes), never less than Qt Test's usual five
    // minutes.
    static int watchdogMilliseconds() { return int(std::clamp<qint64>(qint64(killCount()) * 2000, 300'000, INT_MAX)); }

private:
    // The last "saved N" the helper printed, or 0.
    static qint64 lastReported(const QByteArray &output)
    {
        static const QRegularExpression saved(QStringLiteral("saved (\\d+)\\n"));
        qint64 last = 0;
        for (auto it = saved.globalMatch(QString::fromLatin1(output)); it.hasNext();)
            last = it.next().captured(1).toLongLong();
        return last;
    }

private slots:
    void killedWhileAutoSaving()
    {
        QTemporaryDir documents;
        QTemporaryDir state;
        const QString file = documents.filePath(QStringLiteral("Large.mindmap"));
        MindMap start;
        start.title = QStringLiteral("before");
        QVERIFY(MindMapDocument::writeFile(start, file));
        QString titleOnDisk = start.title;

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("seed %u, %d kills", seed, killCount());
        QRandomGenerator random(seed);
        int killedMidWrite = 0;
        int leftovers = 0;
        QString leftover;
        for (int kill = 0; kill < killCount(); ++kill) {
            QProcess helper;
            helper.setStandardErrorFile(QProcess::nullDevice());
            helper.start(QStringLiteral(AUTOSAVE_LOOP),
                { file, state.filePath(QStringLiteral("settings.ini")), QStringLiteral("4000") });
            QVERIFY(helper.waitForStarted());
            // Killed at a random moment once the loop is under way, now and then before.
            QByteArray output;
            if (random.bounded(10) != 0) {
                while (!output.contains("saved ") && helper.state() == QProcess::Running) {
                    helper.waitForReadyRead(100);
                    output += helper.readAllStandardOutput();
                }
            }
            QThread::usleep(random.bounded(60000));
            QCOMPARE(::kill(pid_t(helper.processId()), SIGKILL), 0);
            QVERIFY(helper.waitForFinished(30000));
            QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
            output += helper.readAllStandardOutput();

            const qint64 reported = lastReported(output);
            const QString previous = reported ? QStringLiteral("round %1").arg(reported) : titleOnDisk;
            const QString next = QStringLiteral("round %1").arg(reported + 1);
            QString error;
            const std::optional<MindMap> onDisk = MindMapDocument::readFile(file, &error);
            QVERIFY2(onDisk, qPrintable(QStringLiteral("kill %1: %2").arg(kill).arg(error)));
            QVERIFY2(onDisk->title == previous || onDisk->title == next,
                qPrintable(QStringLiteral("kill %1: %2 on disk, after %3").arg(kill).arg(onDisk->title, previous)));
            if (onDisk->title == next)
                ++killedMidWrite;
            titleOnDisk = onDisk->title;

            // A kill in the instant between naming the new version and renaming it over the
            // document (or anywhere in a write, on a file system without unnamed files) can leave
            // a temporary file under a name of its own; the next save removes it.
            QStringList entries = QDir(documents.path())
                                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
            QVERIFY(entries.removeOne(QStringLiteral("Large.mindmap")));
            if (!leftover.isEmpty() && reported > 0)
                QVERIFY2(!entries.contains(leftover), qPrintable(leftover + QStringLiteral(" outlived a save")));
            leftover.clear();
            for (const QString &entry : entries) {
                QVERIFY2(AtomicFile::isLeftoverOf(entry, QStringLiteral("Large.mindmap")), qPrintable(entry));
                leftover = entry;
                ++leftovers;
            }
            QVERIFY2(entries.size() <= 1, qPrintable(entries.join(QStringLiteral(", "))));
        }
        // One more save, and nothing but the document is left.
        QVERIFY(MindMapDocument::writeFile(start, file));
        QCOMPARE(
            QDir(documents.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
            QStringList { QStringLiteral("Large.mindmap") });
        qInfo("%d kills left a temporary file for the next save to remove", leftovers);
        qInfo("%d kills landed after a write and before its report", killedMidWrite);
    }
};

// Qt Test stops a test function after five minutes; this one's length follows its kill count,
// so its watchdog does too, unless QTEST_FUNCTION_TIMEOUT is set already (Qt Test reads it when
// the first test function starts).
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(CrashSafetyTest::watchdogMilliseconds()));
    QCoreApplication app(argc, argv);
    CrashSafetyTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_CrashSafety.moc"
