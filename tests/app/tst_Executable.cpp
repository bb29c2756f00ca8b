/*
 * Runs the built program as a child process against maps, outlines and arguments set up in a
 * private temporary home, then checks its exit code, its error output and the files it leaves
 * behind. Each test makes its own QTemporaryDir and passes TestSupport::privateHomeEnvironment for
 * it, so no run sees settings or recent entries from another. Every wait has a bound, so a stuck
 * child fails the test instead of hanging it. Long-running cases wait for a log line with
 * waitForLine before sending a signal. One-shot cases use --first-frame or --screenshot, which end
 * the program by themselves, and read the whole error output after it finishes.
 */
#include "FifoTrap.h"
#include "LinkingSvg.h"
#include "SharedFolder.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <csignal>
#include <sys/resource.h>

// The built corvanta executable itself: it opens the map named on its command line, logs what
// it loaded, and leaves through the quit path with status 0 when the desktop session ends it.
class ExecutableTest : public QObject
{
    Q_OBJECT

    static constexpr rlim_t kAddressSpaceLimit = rlim_t(1000) << 20;

    // Reads the process's error output (its read channel) until it holds line.
    static bool waitForLine(QProcess &process, const QString &line, QString *seen)
    {
        // Everything read so far builds up in *seen, so a line split across two reads is still
        // found and the caller can print the whole log on failure.
        while (!seen->contains(line)) {
            // waitForReadyRead returns false on a 30-second timeout or once the process has ended,
            // and either case ends the search unsuccessfully.
            if (!process.waitForReadyRead(30000))
                return false;
            *seen += QString::fromUtf8(process.readAll());
        }
        return true;
    }

private slots:
    // Each row runs the test once with that signal number.
    void endsCleanlyOnSessionSignals_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }

    void endsCleanlyOnSessionSignals()
    {
        QFETCH(int, signalNumber);
        // An empty home for each run keeps one run's saved state from reaching the next.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString map = home.filePath(QStringLiteral("Plan.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/rich-map.json")), map));
        // The bytes are kept before the start so the last check can show that quitting did not
        // rewrite an unchanged map.
        const QByteArray before = TestSupport::readFile(map);

        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        corvanta.setProgram(QStringLiteral(CORVANTA_EXECUTABLE));
        corvanta.setArguments({ map });
        // The program logs on its error output, so that channel becomes the one waitForReadyRead
        // and readAll serve.
        corvanta.setReadChannel(QProcess::StandardError);
        corvanta.start();
        QVERIFY2(corvanta.waitForStarted(), qPrintable(corvanta.errorString()));

        QString log;
        // Waiting for this line means the map has loaded before the signal, so the test covers
        // quitting a running program rather than one still starting.
        const QString loaded = QStringLiteral("Corvanta: loaded 3 nodes from Plan.mindmap");
        QVERIFY2(waitForLine(corvanta, loaded, &log), qPrintable(log));

        // kill is called directly so the exact number from the data row reaches the program. A
        // child ended by the signal itself would report CrashExit, so NormalExit with code 0 shows
        // the program handled it and left through its quit path.
        QCOMPARE(::kill(pid_t(corvanta.processId()), signalNumber), 0);
        QVERIFY(corvanta.waitForFinished(30000));
        QCOMPARE(corvanta.exitStatus(), QProcess::NormalExit);
        QCOMPARE(corvanta.exitCode(), 0);
        // An unchanged map is not written again on the way out.
        QCOMPARE(TestSupport::readFile(map), before);
    }

    // A new map is auto-saved into the Documents folder on the way out, and the next start
    // opens it again.
    void autoSavesANewMapAndReopensIt()
    {
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString outline = home.filePath(QStringLiteral("notes.md"));
        QFile notes(outline);
        QVERIFY(notes.open(QIODevice::WriteOnly));
        // A heading and three list items. The test expects these to become a three-node map whose
        // saved name comes from the heading.
        notes.write("# Trip Notes\n\n- Pack\n  - Passport\n- Go\n");
        notes.close();
        // Where the test expects quitting to save the imported map: Documents/Corvanta under the
        // private home.
        const QString saved = home.filePath(QStringLiteral("Documents/Corvanta/Trip Notes.mindmap"));

        QProcess first;
        first.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        first.setReadChannel(QProcess::StandardError);
        first.start(QStringLiteral(CORVANTA_EXECUTABLE), { outline }); // imported: a new, unsaved map
        QVERIFY2(first.waitForStarted(), qPrintable(first.errorString()));
        QString log;
        QVERIFY2(waitForLine(first, QStringLiteral("Corvanta: imported 3 nodes from notes.md"), &log), qPrintable(log));
        QCOMPARE(::kill(pid_t(first.processId()), SIGTERM), 0); // quitting saves the unsaved map
        QVERIFY(first.waitForFinished(30000));
        QCOMPARE(first.exitCode(), 0);
        // The save message comes while quitting, so output written after the last read is drained
        // here before the search.
        log += QString::fromUtf8(first.readAll());
        QVERIFY2(log.contains(QStringLiteral("Corvanta: saved the recent entry for ") + saved), qPrintable(log));
        QVERIFY(QFileInfo::exists(saved));
        // Kept so the word check at the end covers both runs.
        QString wholeLog = log;

        QProcess second;
        second.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        second.setReadChannel(QProcess::StandardError);
        // No file argument, so the map can only come from the recent entry the first run saved.
        second.start(QStringLiteral(CORVANTA_EXECUTABLE), QStringList());
        QVERIFY2(second.waitForStarted(), qPrintable(second.errorString()));
        // Cleared so waitForLine looks only at the second run's output.
        log.clear();
        QVERIFY2(waitForLine(second, QStringLiteral("Corvanta: loaded 3 nodes from Trip Notes.mindmap"), &log),
            qPrintable(log));
        QCOMPARE(::kill(pid_t(second.processId()), SIGTERM), 0);
        QVERIFY(second.waitForFinished(30000));
        QCOMPARE(second.exitCode(), 0);
        // Both runs' logs are joined and searched without regard to case, and any listed word
        // fails the test.
        wholeLog += log + QString::fromUtf8(second.readAll());
        // The log speaks of this program's settings and recent entry, in no other system's words.
        for (const char *word : { "UserDefaults", "bookmark", "security-scoped", "scopedAccess", "macOS", "sandbox" })
            QVERIFY2(!wholeLog.contains(QLatin1String(word), Qt::CaseInsensitive), qPrintable(wholeLog));
    }

    // Opening a document takes memory in proportion to the document: a small one opens (and the
    // first frame shows) under an address-space limit of about 1 GB.
    void opensASmallDocumentUnderAnAddressSpaceLimit()
    {
        QTemporaryDir home;
        const QString map = home.filePath(QStringLiteral("Start.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/default-map.json")), map));
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        // The modifier runs in the child after fork and before exec, so only the program gets the
        // limit. Soft and hard limits are both 1000 MiB, so the child cannot raise it again.
        corvanta.setChildProcessModifier([] {
            const rlimit limit { kAddressSpaceLimit, kAddressSpaceLimit };
            ::setrlimit(RLIMIT_AS, &limit);
        });
        // --first-frame makes the program end on its own once its first frame is painted, so no
        // signal is needed.
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { map, QStringLiteral("--first-frame") });
        QVERIFY(corvanta.waitForFinished(60000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        // A crash or a nonzero code fails the test, and the child's log becomes the message.
        QVERIFY2(corvanta.exitStatus() == QProcess::NormalExit && corvanta.exitCode() == 0, qPrintable(log));
        // The default fixture holds a single node, hence "1 nodes".
        QVERIFY2(log.contains(QStringLiteral("Corvanta: loaded 1 nodes from Start.mindmap")), qPrintable(log));
    }

    // --screenshot saves a picture of the whole window showing the map once it has settled and
    // ends the program; a picture that can't be written ends it with status 1 and says why.
    void savesAScreenshotOfTheWindow_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("written") << QStringLiteral("shot.png") << 0 << QStringLiteral("Corvanta: screenshot saved to ");
        // The folder "missing" is never created, so writing the picture into it must fail.
        QTest::newRow("folder missing") << QStringLiteral("missing/shot.png") << 1
                                        << QStringLiteral("Corvanta: could not save the screenshot ");
    }

    void savesAScreenshotOfTheWindow()
    {
        QFETCH(QString, picture);
        QFETCH(int, exitCode);
        QFETCH(QString, logLine);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString map = home.filePath(QStringLiteral("Plan.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/rich-map.json")), map));
        const QString path = home.filePath(picture);

        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        // --screenshot takes the picture path as its value, and the map follows as the file
        // argument.
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { QStringLiteral("--screenshot"), path, map });
        QVERIFY(corvanta.waitForFinished(60000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QCOMPARE(corvanta.exitCode(), exitCode);
        // Appending the full path checks that the message names the exact file that was asked for.
        QVERIFY2(log.contains(logLine + path), qPrintable(log));
        // The failing row must also have loaded the map, which shows that the failure came from
        // saving, not from opening.
        QVERIFY2(log.contains(QStringLiteral("Corvanta: loaded 3 nodes from Plan.mindmap")), qPrintable(log));
        // After a failure no picture may exist at that path, and the image checks below apply only
        // to the row that writes one.
        if (exitCode != 0) {
            QVERIFY(!QFileInfo::exists(path));
            return;
        }
        // A missing or unreadable file gives a null image, whose size then fails the next check.
        const QImage shot(path);
        QCOMPARE(shot.size(), QSize(1280, 800)); // the window's own size
        QVERIFY(shot.pixel(0, 0) != shot.pixel(shot.width() / 2, shot.height() / 2)); // drawn, not blank
    }

    // A picture asked for in a shared folder (/tmp) where another user has put a link of that
    // name is not written through the link into the user's own file: the program says why and
    // ends with status 1.
    void screenshotNeverFollowsAnotherUsersLink()
    {
        if (!SharedFolder::canGiveOwners())
            QSKIP("giving a link to another owner takes root");
        SharedFolder folder;
        QVERIFY(folder.isValid());
        const QString map = folder.home(QStringLiteral("Plan.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/rich-map.json")), map));
        const QString own = folder.home(QStringLiteral("notes.txt"));
        QFile notes(own);
        // Checking that exactly five bytes were written gives the final comparison known contents
        // to start from.
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("mine\n") == 5);
        notes.close();
        const QString path = folder.shared(QStringLiteral("shot.png"));
        // The link in the shared folder carries the picture's name, points at the user's own notes
        // and belongs to SharedFolder::otherUser. Writing the screenshot through it would
        // overwrite notes.txt.
        QVERIFY(folder.addLink(QStringLiteral("shot.png"), own, SharedFolder::otherUser));

        QProcess corvanta;
        // home(".") names the private home folder itself, which becomes the child's home.
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(folder.home(QStringLiteral("."))));
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { QStringLiteral("--screenshot"), path, map });
        QVERIFY(corvanta.waitForFinished(60000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QCOMPARE(corvanta.exitCode(), 1);
        QVERIFY2(log.contains(QStringLiteral("Corvanta: could not save the screenshot ") + path), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("is a link another user made")), qPrintable(log));
        // The notes still hold their five bytes and the link is still a link, so the program
        // neither wrote through it nor replaced it.
        QCOMPARE(TestSupport::readFile(own), QByteArray("mine\n"));
        QVERIFY(QFileInfo(path).isSymLink());
    }

    // A file named by bytes that are no UTF-8 text, as a "file:" address or as raw bytes, is
    // refused: read as text it would name another file (its bytes turned into U+FFFD), which
    // would open, or be written, and become the save location.
    void refusesANameThatIsNoText_data()
    {
        // Each row is one way a name that is not UTF-8 can reach the program: as a percent-encoded
        // address, as the map path, or as the --screenshot path.
        QTest::addColumn<QString>("form");
        QTest::newRow("file: address") << "address";
        QTest::newRow("path") << "path";
        QTest::newRow("picture path") << "screenshot";
    }

    void refusesANameThatIsNoText()
    {
        QFETCH(QString, form);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString map = TestSupport::fixturePath(QStringLiteral("model/rich-map.json"));
        // A file whose name holds U+FFFD really exists. If the program decoded the bad byte as
        // text, it would open this map and log "loaded", which the test forbids.
        QVERIFY(QFile::copy(map, home.filePath(QStringLiteral("Plan\uFFFD.mindmap"))));
        // A readable map for the screenshot row, so that only the picture's name can be refused.
        QVERIFY(QFile::copy(map, home.filePath(QStringLiteral("Start.mindmap"))));
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        QString refused; // the argument as the message names it
        if (form == QLatin1String("address")) {
            // The path is percent-encoded with slashes left as they are, and then %FF, a lone byte
            // that is not UTF-8, is added before the suffix.
            refused = QStringLiteral("file://")
                + QString::fromLatin1(QUrl::toPercentEncoding(home.filePath(QStringLiteral("Plan")), "/"))
                + QStringLiteral("%FF.mindmap");
            corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { refused, QStringLiteral("--first-frame") });
        } else {
            // Raw bytes reach the program only through a shell: QProcess passes text.
            const QString script = form == QLatin1String("path")
                ? QStringLiteral("exec \"$0\" \"$1/Plan$(printf '\\377').mindmap\" --first-frame")
                : QStringLiteral("exec \"$0\" --screenshot \"$1/shot$(printf '\\377').png\" \"$1/Start.mindmap\"");
            // The test expects the message to show the name with U+FFFD in place of the bad byte.
            refused = home.filePath(form == QLatin1String("path") ? QStringLiteral("Plan\uFFFD.mindmap")
                                                                  : QStringLiteral("shot\uFFFD.png"));
            // sh -c runs the script with the program as $0 and the home as $1. printf '\377' puts
            // the single byte 0xFF into the argument, and exec replaces the shell, so the exit
            // code seen is the program's own.
            corvanta.start(QStringLiteral("/bin/sh"),
                { QStringLiteral("-c"), script, QStringLiteral(CORVANTA_EXECUTABLE), home.path() });
        }
        QVERIFY(corvanta.waitForFinished(30000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QCOMPARE(corvanta.exitCode(), 1);
        QVERIFY2(log.contains(QStringLiteral("Corvanta: cannot open \"%1\": ").arg(refused)), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("not UTF-8 text")), qPrintable(log));
        // No map may load, not even the U+FFFD file made above.
        QVERIFY2(!log.contains(QStringLiteral("loaded")), qPrintable(log));
        // Checked for every row: no picture may be written under the replaced name either.
        QVERIFY(!QFileInfo::exists(home.filePath(QStringLiteral("shot\uFFFD.png"))));
    }

    // The desktop hands over a "file:" address (a recent document, say): the map it names opens.
    void opensAFileAddress_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::newRow("file:///") << "file://";
        QTest::newRow("file://localhost/") << "file://localhost";
    }

    void opensAFileAddress()
    {
        QFETCH(QString, prefix);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The space and the accented letter force percent-encoding, so the program has to decode
        // the address, including a two-byte UTF-8 character, to find the file.
        const QString map = home.filePath(QStringLiteral("My Café.mindmap"));
        QVERIFY(QFile::copy(TestSupport::fixturePath(QStringLiteral("model/rich-map.json")), map));
        const QString address = prefix + QString::fromLatin1(QUrl::toPercentEncoding(map, "/"));
        // Checks the test's own input: the address really carries encoded bytes and is not just
        // the plain path.
        QVERIFY(address.contains(QStringLiteral("My%20Caf%C3%A9.mindmap")));
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { address, QStringLiteral("--first-frame") });
        QVERIFY(corvanta.waitForFinished(60000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QVERIFY2(corvanta.exitStatus() == QProcess::NormalExit && corvanta.exitCode() == 0, qPrintable(log));
        // The log names the decoded file name, which shows the address was turned back into the
        // real path.
        QVERIFY2(log.contains(QStringLiteral("Corvanta: loaded 3 nodes from My Café.mindmap")), qPrintable(log));
    }

    // An address of another computer or of another kind is refused, saying why, before any window.
    void refusesAddressesOfOtherComputers_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("reason");
        // One row has a foreign host on a file address, the other a different scheme, and each
        // expects its own reason.
        QTest::newRow("another host") << "file://otherhost/maps/Plan.mindmap"
                                      << "on another computer";
        QTest::newRow("sftp") << "sftp://otherhost/maps/Plan.mindmap"
                              << "only files on this computer";
    }

    void refusesAddressesOfOtherComputers()
    {
        QFETCH(QString, address);
        QFETCH(QString, reason);
        QTemporaryDir home;
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        // --first-frame is passed so that an address accepted by mistake would lead to a first
        // frame being logged, which the last check forbids.
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { address, QStringLiteral("--first-frame") });
        QVERIFY(corvanta.waitForFinished(30000));
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QCOMPARE(corvanta.exitCode(), 1);
        QVERIFY2(log.contains(QStringLiteral("Corvanta: cannot open \"%1\": ").arg(address)), qPrintable(log));
        QVERIFY2(log.contains(reason), qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("first frame")), qPrintable(log));
    }

    // Help, version and a wrong option need no display: they are answered on a machine without
    // one, whatever window system is asked for, as they would be with one.
    void answersHelpAndVersionWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("platform"); // "" leaves the choice to Qt
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("answer"); // each in the output or the error output
        // --help must list the program's own --screenshot option. --help-all must also list Qt's
        // own options, checked here by --platform and --qwindowtitle.
        const QStringList help { "--screenshot <png>" };
        const QStringList helpAll { "--screenshot <png>", "--platform <platformName[:options]>",
            "--qwindowtitle <title>" };
        QTest::newRow("--help") << QStringList { "--help" } << "" << 0 << help;
        QTest::newRow("-h on xcb") << QStringList { "-h" } << "xcb" << 0 << help;
        QTest::newRow("--version") << QStringList { "--version" } << "" << 0 << QStringList { "Corvanta " };
        QTest::newRow("-v on wayland") << QStringList { "-v" } << "wayland" << 0 << QStringList { "Corvanta " };
        QTest::newRow("--help-all") << QStringList { "--help-all" } << "" << 0 << helpAll;
        QTest::newRow("--help-all on xcb") << QStringList { "--help-all" } << "xcb" << 0 << helpAll;
        // Qt's single-dash -platform option placed before --help must not keep help from being
        // answered.
        QTest::newRow("help with Qt's own option") << QStringList { "-platform", "xcb", "--help" } << "" << 0 << help;
        QTest::newRow("unknown option") << QStringList { "--bogus" } << "" << 1
                                        << QStringList { "Unknown option 'bogus'." };
        // Known Qt options and a map path surround the unknown option, and the error still names
        // only the unknown one.
        QTest::newRow("unknown option on xcb") << QStringList { "-style", "Fusion", "--no-such-thing", "map.mindmap" }
                                               << "xcb" << 1 << QStringList { "Unknown option 'no-such-thing'." };
        // An option that takes a value but is given none also ends with code 1.
        QTest::newRow("screenshot without its file")
            << QStringList { "--screenshot" } << "" << 1 << QStringList { "Missing value after '--screenshot'." };
    }

    void answersHelpAndVersionWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, platform);
        QFETCH(int, status);
        QFETCH(QStringList, answer);
        QTemporaryDir home;
        QProcessEnvironment environment = TestSupport::privateHomeEnvironment(home.path());
        // Every variable that could point Qt at a display is removed, so the child has no window
        // system to reach. Only the row's platform, if one is given, is put back.
        for (const char *name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" })
            environment.remove(QString::fromLatin1(name));
        if (!platform.isEmpty())
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        QProcess corvanta;
        corvanta.setProcessEnvironment(environment);
        // The working folder is the empty home, so the relative "map.mindmap" in one row names no
        // real file.
        corvanta.setWorkingDirectory(home.path());
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), arguments);
        QVERIFY(corvanta.waitForFinished(30000));
        const QString output = QString::fromUtf8(corvanta.readAllStandardOutput());
        const QString errors = QString::fromUtf8(corvanta.readAllStandardError());
        QVERIFY2(corvanta.exitStatus() == QProcess::NormalExit, qPrintable(errors));
        // The message shows the actual code next to the error output.
        QVERIFY2(corvanta.exitCode() == status, qPrintable(QString::number(corvanta.exitCode()) + ": " + errors));
        // Each expected text may be on either stream, so both streams are joined before the
        // search.
        for (const QString &text : answer)
            QVERIFY2((output + errors).contains(text), qPrintable(output + errors));
    }

    // A map whose topic image is an SVG linking a file shows no image: the linked picture of the
    // user's never appears in the window, and a linked pipe never blocks it (the program reaches
    // its screenshot and ends; the wait below only guards against a hang).
    void topicImageLinkingAFileShowsNothingOfIt_data()
    {
        // false links a picture file saved in the home, true links the FifoTrap's pipe.
        QTest::addColumn<bool>("toPipe");
        QTest::newRow("linking a local picture") << false;
        QTest::newRow("linking a pipe") << true;
    }
    void topicImageLinkingAFileShowsNothingOfIt()
    {
        QFETCH(bool, toPipe);
        QTemporaryDir home;
        QVERIFY(home.isValid());
        // The trap is made for both rows, and in the picture row nothing links to it.
        FifoTrap trap;
        // The exact colour the screenshot is searched for: a single pixel of it would mean the
        // linked picture was drawn.
        const QColor secretColour(0x12, 0xF3, 0x5C);
        QString target = trap.path();
        if (!toPipe) {
            target = home.filePath(QStringLiteral("private.png"));
            QImage secret(240, 160, QImage::Format_RGB32);
            secret.fill(secretColour);
            // Saved as PNG because of the suffix, so the SVG links to a real picture that can be
            // decoded.
            QVERIFY(secret.save(target));
        }
        const QByteArray start
            = TestSupport::readFile(TestSupport::fixturePath(QStringLiteral("model/default-map.json")));
        // QJson values are copies, so the changed topic goes back into the array and the array
        // back into the document, in that order, before the document is written.
        QJsonObject document = QJsonDocument::fromJson(start).object();
        QJsonArray nodes = document.value(QStringLiteral("nodes")).toArray();
        QJsonObject topic = nodes.at(0).toObject();
        topic.insert(QStringLiteral("imageData"), QString::fromLatin1(linkingSvg(target).toBase64()));
        nodes.replace(0, topic);
        document.insert(QStringLiteral("nodes"), nodes);
        const QString map = home.filePath(QStringLiteral("Linked.mindmap"));
        QFile file(map);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(document).toJson());
        file.close();

        const QString shotPath = home.filePath(QStringLiteral("shot.png"));
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE), { QStringLiteral("--screenshot"), shotPath, map });
        // On a timeout the child is killed, so the failing check does not leave it running.
        const bool finished = corvanta.waitForFinished(120000);
        if (!finished)
            corvanta.kill();
        QVERIFY2(finished, "the window never settled");
        const QString log = QString::fromUtf8(corvanta.readAllStandardError());
        QVERIFY2(corvanta.exitStatus() == QProcess::NormalExit && corvanta.exitCode() == 0, qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Corvanta: loaded 1 nodes from Linked.mindmap")), qPrintable(log));
        // The pipe can only count as opened if something followed the SVG's link.
        QVERIFY(!trap.wasOpened());

        const QImage shot(shotPath);
        QCOMPARE(shot.size(), QSize(1280, 800));
        int secretPixels = 0;
        // Every pixel of the 1280 by 800 shot is compared with the secret colour, and each
        // comparison adds 0 or 1 to the count.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                secretPixels += shot.pixelColor(x, y) == secretColour;
        QCOMPARE(secretPixels, 0);
    }

    // A path that does not exist still starts the program, which paints its first frame and ends
    // with code 0. No "loaded" line appears because there was nothing to load.
    void startsWithAMissingFile()
    {
        QTemporaryDir home;
        QProcess corvanta;
        corvanta.setProcessEnvironment(TestSupport::privateHomeEnvironment(home.path()));
        corvanta.start(QStringLiteral(CORVANTA_EXECUTABLE),
            { home.filePath(QStringLiteral("gone.mindmap")), QStringLiteral("--first-frame") });
        QVERIFY(corvanta.waitForFinished(30000));
        QCOMPARE(corvanta.exitCode(), 0);
        QVERIFY(!QString::fromUtf8(corvanta.readAllStandardError()).contains(QStringLiteral("loaded")));
    }
};

// The test process itself shows no window. It only starts the program, so no QGuiApplication is
// needed.
QTEST_GUILESS_MAIN(ExecutableTest)
#include "tst_Executable.moc"
